// Base64: the standard alphabet with "=" padding (RFC 4648, section 4), and the URL and
// file name safe alphabet without padding (section 5), for texts that travel in links.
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

    // "-" and "_" for "+" and "/", no padding: the text goes in a URL as it stands.
    static std::string EncodeUrl(std::span<const std::uint8_t> bytes);
    // None when the text is not unpadded base64url: a character outside the alphabet
    // (white space and "=" included), or a length that leaves a lone character.
    static std::optional<std::vector<std::uint8_t>> DecodeUrl(std::string_view text);
};

}  // namespace engine
