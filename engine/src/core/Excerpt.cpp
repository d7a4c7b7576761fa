// Excerpt: escaping and cutting outside text for one-line messages.
#include "engine/core/Excerpt.h"

#include <fmt/format.h>

namespace engine {

// maxBytes limits the input bytes, not the result: each can grow to four characters, as a newline
// becomes \x0a, and the dots come on top. A cut may split a UTF-8 character.
std::string Excerpt(std::string_view text, std::size_t maxBytes) {
    std::string quoted;
    const std::size_t shown = std::min(text.size(), maxBytes);
    for (const char c : text.substr(0, shown)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') quoted += "\\\\";
        else if (byte >= 0x20 && byte < 0x7F) quoted += c;
        else quoted += fmt::format("\\x{:02x}", byte);
    }
    if (shown < text.size()) quoted += "...";
    return quoted;
}

}  // namespace engine
