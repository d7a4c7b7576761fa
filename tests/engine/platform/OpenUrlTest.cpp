// OpenUrl: only web and mail links leave the game, through the installed opener.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/OpenUrl.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

class OpenUrlTest : public ::testing::Test {
protected:
    // Installs an opener that only records, so the links of these tests are noted and not opened.
    // SetUrlOpener hands back the opener it replaces, which is kept in previous.
    OpenUrlTest() { previous = SetUrlOpener([this](std::string_view url) { opened.emplace_back(url); }); }
    // The recorder captures this, so it has to be replaced before the fixture's members go.
    ~OpenUrlTest() override { SetUrlOpener(std::move(previous)); }

    std::vector<std::string> opened;
    UrlOpener previous;
};

TEST_F(OpenUrlTest, WebAndMailLinksReachTheOpenerOthersAreRefused) {
    struct Case {
        const char* url;
        bool passes;
    };
    const Case cases[] = {
        {"https://example.com/terms", true},
        {"HTTP://example.com", true},
        {"mailto:support@example.com?subject=%E3%81%82", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"", false},
        {"https:", false},
    };
    testing_support::LogCapture log;
    for (const Case& c : cases) {
        opened.clear();
        EXPECT_EQ(OpenUrl(c.url), c.passes) << c.url;
        EXPECT_EQ(opened.size(), c.passes ? 1u : 0u) << c.url;
        EXPECT_EQ(IsOpenableUrl(c.url), c.passes) << c.url;
    }
    // Five of the eight links are refused, and each is asked about twice; five errors in all mean
    // that OpenUrl logs a refusal once and IsOpenableUrl adds nothing.
    EXPECT_EQ(log.errors.size(), 5u);
}

TEST_F(OpenUrlTest, WithoutAnOpenerTheLinkIsLoggedWithoutItsQuery) {
    const UrlOpener mine = SetUrlOpener({});
    EXPECT_TRUE(mine);  // the previous opener comes back, so an observer can chain to it
    testing_support::LogCapture log;
    EXPECT_TRUE(OpenUrl("https://example.com/reset?token=s3cret#code=s3cret"));
    EXPECT_FALSE(OpenUrl("file:///home/me/notes.txt?s3cret"));
    ASSERT_EQ(log.infos.size(), 1u);
    ASSERT_EQ(log.errors.size(), 1u);
    // Matched from the space before the link to the end of the line: both the query and the
    // fragment must be cut, while the wording in front is left open.
    EXPECT_TRUE(log.infos[0].ends_with(" https://example.com/reset")) << log.infos[0];
    EXPECT_TRUE(log.errors[0].ends_with(" file:///home/me/notes.txt")) << log.errors[0];
}

}  // namespace
}  // namespace engine
