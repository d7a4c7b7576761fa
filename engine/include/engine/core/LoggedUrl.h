// LoggedUrl: how a URL appears in a log line.
//
// A query or fragment may carry a token or a mail body, so a log line shows the URL up
// to, not including, its first "?" or "#".
#pragma once

#include <string_view>

namespace engine {

constexpr std::string_view UrlForLog(std::string_view url) {
    return url.substr(0, url.find_first_of("?#"));
}

}  // namespace engine
