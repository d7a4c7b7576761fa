// DesktopWebViews: real pages in WebKitGTK windows over a real game window, under Xvfb.
// Skipped in a build without WebKitGTK.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "support/XvfbDisplay.h"
#include "engine/backend/DesktopHost.h"
#include "engine/core/Engine.h"
#include "engine/platform/WebView.h"
#include "engine/platform/WebViewSystem.h"
#include "support/FramePump.h"
#include "support/TempDirectory.h"

namespace engine {
namespace {

// One window and one GTK for the whole suite: GTK starts once per process anyway.
class DesktopWebViewsTest : public ::testing::Test {
protected:
    // The host is declared after the engine it is opened on, so members destroyed in reverse order
    // close the window before the engine goes.
    struct Shared {
        Engine engine;
        std::unique_ptr<DesktopHost> host;
        bool webViews = false;
        testing_support::TempDirectory dir;
        std::string pageUrl;
    };

    static void SetUpTestSuite() {
        // With no display `shared` stays null, which is why both SetUp and TearDown test it before
        // use.
        if (!testing_support::EnsureDisplay()) return;
        shared = new Shared;
        DesktopHostOptions options;
        options.width = 270;
        options.height = 480;
        options.vsync = false;
        options.audio = false;
        shared->host = DesktopHost::Open(shared->engine, options);
        // A host that failed to open leaves this false without asking the engine; SetUp then fails
        // on the missing host before it ever looks at this flag.
        shared->webViews = shared->host && shared->engine.Service<WebViewSystem>().HasNativeViews();
        std::ofstream(shared->dir / "page.html") << "<!doctype html><html><head><title>Before</title></head>"
                                                    "<body style='margin:0'>panel</body></html>";
        // The first test compares the reported URL with this string as a whole, so its form
        // matters as well as the file it names.
        shared->pageUrl = "file://" + (shared->dir / "page.html").string();
    }
    static void TearDownTestSuite() {
        delete shared;
        shared = nullptr;
    }

    void SetUp() override {
        PR_REQUIRE_DISPLAY();
        ASSERT_TRUE(shared && shared->host) << "a display is there, so the window must open";
        if (!shared->webViews) GTEST_SKIP() << "this build has no WebKitGTK";
    }
    // GoogleTest runs this after a skipped or failed SetUp too, so both pointers may still be
    // null. The frame stepped after the removal lets the engine run once before the next test
    // makes its own view on it.
    void TearDown() override {
        if (object) engine().GetScene().Destroy(*object);
        if (shared) engine().Step(1.0f / 60.0f);
    }

    static Engine& engine() { return shared->engine; }

    WebView& MakeView() {
        object = &engine().GetScene().CreateObject("Web");
        WebView& view = WebView::GetOrAdd(*object);
        // The callback holds `this` and fills `loaded`, so the view must not outlive the fixture;
        // TearDown destroys its object while the fixture is still alive.
        view.Initialize([this](const std::string& url) { loaded = url; });
        return view;
    }
    // Runs `script` and pumps frames until its answer arrives.
    std::optional<std::string> Evaluate(WebView& view, const std::string& script) {
        // A failing script answers with an empty optional, so `value` alone could not tell an
        // answer from none yet; this flag marks the arrival.
        bool answered = false;
        std::optional<std::string> value;
        view.EvaluateJs(script, [&](std::optional<std::string> v) {
            value = std::move(v);
            answered = true;
        });
        testing_support::PumpUntil(engine(), [&] { return answered; });
        return value;
    }
    // Good for one load per test: nothing clears `loaded`, so a second call would find it filled
    // by the first page. It starts empty because each test gets a new fixture object.
    bool LoadPage(WebView& view) {
        view.LoadUrl(shared->pageUrl);
        return testing_support::PumpUntil(engine(), [&] { return !loaded.empty(); });
    }

    static inline Shared* shared = nullptr;
    SceneObject* object = nullptr;
    std::string loaded;
};

TEST_F(DesktopWebViewsTest, LocalPageLoadsWithItsUrlAndScriptsChangeAndReadIt) {
    WebView& view = MakeView();
    ASSERT_TRUE(view.HasNativeView());
    view.SetVisibility(true);
    ASSERT_TRUE(LoadPage(view));
    EXPECT_EQ(loaded, shared->pageUrl);
    EXPECT_EQ(Evaluate(view, "document.title"), "Before");
    // An assignment in JavaScript yields the assigned value, hence "After" as the answer; the next
    // line reads the title again to show that the page kept it.
    EXPECT_EQ(Evaluate(view, "document.title = 'After'"), "After");
    EXPECT_EQ(Evaluate(view, "document.title"), "After");
}

TEST_F(DesktopWebViewsTest, MarginsInPixelsShapeThePage) {
    WebView& view = MakeView();
    view.SetMargins(20, 40, 30, 60);
    view.SetVisibility(true);
    ASSERT_TRUE(LoadPage(view));
    const std::string wanted = "220x380";  // 270 - 20 - 30 by 480 - 40 - 60
    std::optional<std::string> size;
    // The page may learn its new size some frames after it has loaded, so the size is asked for
    // repeatedly. Each question pumps frames of its own inside Evaluate, and the last answer is
    // kept for the failure message below.
    testing_support::PumpUntil(engine(), [&] {
        size = Evaluate(view, "window.innerWidth + 'x' + window.innerHeight");
        return size == wanted;
    });
    EXPECT_EQ(size, wanted);
}

TEST_F(DesktopWebViewsTest, HiddenViewHidesThePage) {
    WebView& view = MakeView();
    view.SetVisibility(true);
    ASSERT_TRUE(LoadPage(view));
    // Polls through the script because the page reports a change of visibility in its own time;
    // the state is compared with the page's view of itself, not with a flag of the WebView.
    const auto becomes = [&](const char* state) {
        return testing_support::PumpUntil(
            engine(), [&] { return Evaluate(view, "document.visibilityState") == state; });
    };
    EXPECT_TRUE(becomes("visible"));
    view.SetVisibility(false);
    EXPECT_TRUE(becomes("hidden"));
    view.SetVisibility(true);
    EXPECT_TRUE(becomes("visible"));
}

TEST_F(DesktopWebViewsTest, FailingScriptAnswersWithNoValue) {
    // The view is not made visible here: loading a page and answering scripts must work without
    // it.
    WebView& view = MakeView();
    ASSERT_TRUE(LoadPage(view));
    EXPECT_EQ(Evaluate(view, "throw new Error('no')"), std::nullopt);
}

}  // namespace
}  // namespace engine
