// OpenUrl: the one door through which links leave the game.
#include "engine/platform/OpenUrl.h"

#include <algorithm>
#include <cctype>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/LoggedUrl.h"

namespace engine {

namespace {
// A function-local static is built on first use, so an opener can be installed even during static
// start-up.
UrlOpener& Opener() {
    static UrlOpener opener;
    return opener;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}
}  // namespace

bool IsOpenableUrl(std::string_view url) {
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "mailto:");
}

// True means the link passed the scheme check and was handed over or logged, not that anything
// opened.
bool OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Error(fmt::format("[platform] refusing to open a link that is not http, https or mailto: {}",
                               UrlForLog(url)));
        return false;
    }
    if (Opener()) Opener()(url);
    else Log::Info(fmt::format("[platform] open url: {}", UrlForLog(url)));
    return true;
}

// Returns the previous opener so the caller can restore it; installing an empty one makes OpenUrl
// log instead.
UrlOpener SetUrlOpener(UrlOpener opener) {
    UrlOpener previous = std::move(Opener());
    Opener() = std::move(opener);
    return previous;
}

}  // namespace engine
