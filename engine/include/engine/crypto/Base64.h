// Base64: the standard alphabet with "=" padding (RFC 4648, section 4).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    // None when the text is not Base64: a character outside the alphabet, a length that
    // is not a multiple of four, or "=" anywhere but in the last two places. ASCII
    // white space (line breaks of wrapped texts) is skipped.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

}  // namespace engine
