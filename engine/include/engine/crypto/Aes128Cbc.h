// Aes128Cbc: AES with a 128-bit key in CBC mode, over whole 16-byte blocks only.
//
// No padding is added or removed: callers that need padding apply their own scheme
// first, so the cipher text is exactly as long as the plain bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class Aes128Cbc {
public:
    static constexpr std::size_t BlockSize = 16;
    using Key = std::span<const std::uint8_t, 16>;
    using Iv = std::span<const std::uint8_t, 16>;

    // None when `bytes` is not a whole number of blocks (zero blocks is fine).
    static std::optional<std::vector<std::uint8_t>> Encrypt(Key key, Iv iv,
                                                            std::span<const std::uint8_t> bytes);
    static std::optional<std::vector<std::uint8_t>> Decrypt(Key key, Iv iv,
                                                            std::span<const std::uint8_t> bytes);
};

}  // namespace engine
