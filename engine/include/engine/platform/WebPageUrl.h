// WebPageUrl: which URLs a web view may load.
//
// A javascript: URL runs its text in the page the view already shows, and a data: or blob:
// URL is a page made from the URL's own text: none of them is a page from anywhere, and
// whoever wrote the URL would run code inside the game. A web view loads none of them.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The URL's scheme in lower case, read as a browser reads it: leading and trailing spaces
// and control characters dropped, tabs and line breaks anywhere ignored. Empty for a URL
// without one (a relative URL).
std::string UrlScheme(std::string_view url);

// Why a web view must not load `url`, in a few words; empty when it may.
std::string RefusedWebPageUrl(std::string_view url);

}  // namespace engine
