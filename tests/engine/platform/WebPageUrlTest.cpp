// WebPageUrl: the scheme found as a browser finds it, and the URLs a web view never loads
// however they are dressed up; WebView keeps such a URL from its native view.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/WebPageUrl.h"
#include "engine/platform/WebView.h"
#include "engine/platform/WebViewSystem.h"
#include "support/LogCapture.h"
#include "support/RecordingWebViews.h"

namespace engine {
namespace {

// Runs a table of URLs through UrlScheme and RefusedWebPageUrl, then checks that WebView applies
// the same refusal before its native view sees a URL. UrlScheme gives the scheme in lower case, or
// nothing when the URL has none. RefusedWebPageUrl gives the reason for refusing, and an empty
// text means that the URL may load.
TEST(WebPageUrlTest, TheSchemeIsWhatABrowserReadsAndCodeSchemesAreRefused) {
    // Spaces and control characters are skipped in front of the scheme, but tabs and line breaks
    // are ignored inside it too: "java\tscript:" is read as javascript. A space inside is not
    // ignored, so "ja vascript:" has no scheme and is allowed.
    const struct {
        std::string url;
        std::string scheme;
        bool refused;
    } cases[] = {
        {"https://example.com/terms", "https", false},
        {"HTTP://example.com", "http", false},
        {"file:///tmp/page.html", "file", false},
        {"about:blank", "about", false},
        {"javascript:alert(1)", "javascript", true},
        {"JavaScript:alert(1)", "javascript", true},
        {"  javascript:alert(1)", "javascript", true},
        {"\x01\x1f javascript:alert(1)", "javascript", true},
        {"java\tscript:alert(1)", "javascript", true},
        {"java\nscr\ript:alert(1)", "javascript", true},
        {"data:text/html,<script>parent.document.title='x'</script>", "data", true},
        {"DaTa:text/html;base64,PHNjcmlwdD4=", "data", true},
        {"blob:https://example.com/6e1d6e0a", "blob", true},
        // No scheme: a path beside the page, which a browser never runs.
        {"panel.html", "", false},
        {"/javascript:alert(1)", "", false},
        {"//example.com/page", "", false},
        {"ja vascript:alert(1)", "", false},
        {"1javascript:alert(1)", "", false},
        {"javascript", "", false},
        {"jav\xc3\xa1script:alert(1)", "", false},
        {"", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlScheme(c.url), c.scheme) << c.url;
        EXPECT_EQ(!RefusedWebPageUrl(c.url).empty(), c.refused) << c.url;
    }
    EXPECT_EQ(RefusedWebPageUrl("data:,x"), "a data: URL would run code made by the URL's writer in the game");
}

TEST(WebPageUrlTest, AWebViewNeverHandsARefusedUrlToItsNativeView) {
    Engine engine;
    auto backend = std::make_shared<testing_support::RecordingWebViews>();
    // Set before the view is initialized, so that its native view comes from the recording
    // backend.
    engine.Service<WebViewSystem>().SetBackend(backend);
    WebView& view = WebView::GetOrAdd(engine.GetScene().CreateObject("Web"));
    testing_support::LogCapture log;

    // Told before the native view exists: nothing is kept to load later.
    EXPECT_FALSE(view.LoadUrl("javascript:alert(1)"));
    view.Initialize();
    // An ASSERT, since the lines below index the first view.
    ASSERT_EQ(backend->views.size(), 1u);
    EXPECT_TRUE(backend->views[0]->loaded.empty());

    EXPECT_TRUE(view.LoadUrl("https://example.com/news"));
    EXPECT_FALSE(view.LoadUrl("data:text/html,<script>1</script>"));
    // The leading space and the capitals repeat disguises from the table, this time through the
    // whole path.
    EXPECT_FALSE(view.LoadUrl(" BLOB:https://example.com/1"));
    EXPECT_EQ(backend->views[0]->loaded, std::vector<std::string>{"https://example.com/news"});
    // A refused URL does not replace the last accepted one.
    EXPECT_EQ(view.Url(), "https://example.com/news");
    // One error for each refusal, including the one made before the native view existed.
    ASSERT_EQ(log.errors.size(), 3u);
    EXPECT_EQ(log.errors[0], "[platform] the web view does not load 'javascript:alert(1)': a javascript: URL would "
                             "run code made by the URL's writer in the game");
}

}  // namespace
}  // namespace engine
