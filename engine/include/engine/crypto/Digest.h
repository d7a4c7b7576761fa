// Digest: SHA-256 and HMAC-SHA256, as raw bytes or lower-case hex text.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Digest {
public:
    using Sha256Bytes = std::array<std::uint8_t, 32>;

    static Sha256Bytes Sha256(std::span<const std::uint8_t> data);
    static Sha256Bytes HmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data);

    static std::string Hex(std::span<const std::uint8_t> bytes);
    static std::string Sha256Hex(std::string_view data);
    static std::string HmacSha256Hex(std::string_view key, std::string_view data);
};

}  // namespace engine
