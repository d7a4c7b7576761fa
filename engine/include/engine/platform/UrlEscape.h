// UrlEscape: percent-encoding of text for a URL's query (a mail link's subject and body).
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Every byte of the UTF-8 text except the unreserved characters (letters, digits and
// "-._~") becomes "%XX" with upper-case hex digits; a space becomes "%20".
std::string EscapeUrl(std::string_view text);

}  // namespace engine
