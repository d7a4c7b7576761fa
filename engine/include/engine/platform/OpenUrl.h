// OpenUrl: hands a web or mail link to the system browser or mail client.
//
// The backend installs the opener (the desktop host uses the system's URL handler);
// without one the link is only logged. Only http, https and mailto links are passed on:
// a link reaches a program outside the game, so anything else is refused with an error.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

using UrlOpener = std::function<void(std::string_view url)>;

// True when the link was handed to the opener (or logged for lack of one).
bool OpenUrl(std::string_view url);
// Installs `opener` and returns the previous one, so an observer can chain to it.
UrlOpener SetUrlOpener(UrlOpener opener);
// http://, https:// or mailto: (letters of the scheme in any case).
bool IsOpenableUrl(std::string_view url);

}  // namespace engine
