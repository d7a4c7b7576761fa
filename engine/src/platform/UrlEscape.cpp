/*
 * Percent-encodes text byte by byte, so "a b" becomes "a%20b" and an existing "%20" becomes
 * "%2520".
 */
#include "engine/platform/UrlEscape.h"

namespace engine {

std::string EscapeUrl(std::string_view text) {
    constexpr char hex[] = "0123456789ABCDEF";
    std::string escaped;
    // Worst case: every byte grows to three characters.
    escaped.reserve(text.size() * 3);
    for (const char c : text) {
        // Unsigned, or bytes from 0x80 up could be negative and index outside hex.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            escaped += c;
        } else {
            escaped += '%';
            escaped += hex[byte >> 4];
            escaped += hex[byte & 0x0F];
        }
    }
    return escaped;
}

}  // namespace engine
