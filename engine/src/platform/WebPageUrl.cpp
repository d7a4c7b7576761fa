// WebPageUrl: the scheme as the URL standard's parser finds it.
#include "engine/platform/WebPageUrl.h"

#include <array>
#include <cctype>

#include <fmt/format.h>

namespace engine {

namespace {

bool IsTabOrNewline(char c) { return c == '\t' || c == '\n' || c == '\r'; }
// The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there and
// pass as a control character.
bool IsControlOrSpace(char c) { return static_cast<unsigned char>(c) <= 0x20; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsSchemeChar(char c) { return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }

constexpr std::array<std::string_view, 3> CodeSchemes = {"javascript", "data", "blob"};

}  // namespace

// Gives the scheme in lower case without its colon, or nothing if an unfit character or the end
// comes first. " JavaScript:x" gives "javascript", with or without a tab inside the word, while
// "/a:b" gives nothing because '/' cannot begin a scheme.
std::string UrlScheme(std::string_view url) {
    while (!url.empty() && IsControlOrSpace(url.front())) url.remove_prefix(1);
    std::string scheme;
    for (const char c : url) {
        if (IsTabOrNewline(c)) continue;
        if (c == ':') return scheme;
        if (!(scheme.empty() ? IsAsciiLetter(c) : IsSchemeChar(c))) return {};
        scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return {};
}

// Returns the reason for a refusal, or an empty string if there is none. A URL without a scheme
// matches no entry and is not refused.
std::string RefusedWebPageUrl(std::string_view url) {
    const std::string scheme = UrlScheme(url);
    for (const std::string_view code : CodeSchemes) {
        if (scheme == code) return fmt::format("a {}: URL would run code made by the URL's writer in the game", scheme);
    }
    return {};
}

}  // namespace engine
