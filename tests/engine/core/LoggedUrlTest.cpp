// UrlForLog: what a log line keeps of a URL.
#include "engine/core/LoggedUrl.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The cut falls at whichever of '?' and '#' comes first, so "page#frag?not-a-query" is shown as
// "page", not "page#frag". No scheme or host is needed for it: the bare "icon.png?token=..." loses
// its query the same way.
TEST(LoggedUrlTest, DropsTheQueryAndTheFragment) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"https://h.example/a/icon.png", "https://h.example/a/icon.png"},
        {"https://h.example/icon.png?token=s3cret&v=2", "https://h.example/icon.png"},
        {"https://h.example/page#access_token=s3cret", "https://h.example/page"},
        {"https://h.example/page#frag?not-a-query", "https://h.example/page"},
        {"mailto:help@h.example?subject=id%201234", "mailto:help@h.example"},
        {"icon.png?token=s3cret", "icon.png"},
        {"", ""},
    };
    for (const auto& [url, shown] : cases) EXPECT_EQ(UrlForLog(url), shown) << url;
}

}  // namespace
}  // namespace engine
