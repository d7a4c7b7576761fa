// WebView: the stand-in keeps what it is told; a native view gets it all, also what was
// told before it existed, and is hidden while its object is inactive.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/WebView.h"
#include "engine/platform/WebViewSystem.h"
#include "support/LogCapture.h"
#include "support/RecordingWebViews.h"

namespace engine {
namespace {

using testing_support::RecordingWebViews;

class WebViewTest : public ::testing::Test {
protected:
    WebView& Make() { return WebView::GetOrAdd(engine.GetScene().CreateObject("Web")); }
    // Has to come before the view's Initialize, which is when a native view is made. The reference
    // stays good after the local pointer goes because the system shares ownership of the backend.
    RecordingWebViews& UseBackend() {
        auto backend = std::make_shared<RecordingWebViews>();
        engine.Service<WebViewSystem>().SetBackend(backend);
        return *backend;
    }

    Engine engine;
};

TEST_F(WebViewTest, StandInKeepsWhatItIsToldAndAnswersScriptsWithNoValue) {
    WebView& view = Make();
    view.Initialize();
    view.LoadUrl("https://example.com/terms");
    view.SetVisibility(true);
    view.SetMargins(100, 420, 100, 300);
    // Starts with a text so that an empty value afterwards proves two things: the callback ran,
    // and it ran before EvaluateJs returned.
    std::optional<std::string> value = "untouched";
    view.EvaluateJs("document.title", [&](std::optional<std::string> v) { value = std::move(v); });

    EXPECT_FALSE(view.HasNativeView());
    EXPECT_EQ(view.Url(), "https://example.com/terms");
    EXPECT_TRUE(view.GetVisibility());
    EXPECT_EQ(view.Margins(), (WebViewMargins{100, 420, 100, 300}));
    EXPECT_EQ(value, std::nullopt);
}

TEST_F(WebViewTest, GetOrAddFindsTheObjectsView) {
    SceneObject& object = engine.GetScene().CreateObject("Web");
    WebView& first = WebView::GetOrAdd(object);
    EXPECT_EQ(&WebView::GetOrAdd(object), &first);
    EXPECT_EQ(object.GetComponents<WebView>().size(), 1u);
}

TEST_F(WebViewTest, NativeViewGetsWhatWasToldBeforeInitialize) {
    RecordingWebViews& backend = UseBackend();
    WebView& view = Make();
    // Nothing native exists yet, so the component has to store these and pass them on when
    // Initialize makes the view.
    view.SetMargins(1, 2, 3, 4);
    view.SetVisibility(true);
    view.LoadUrl("file:///tmp/page.html");
    std::string loaded;
    WebViewOptions options;
    options.zoom = false;
    view.Initialize([&](const std::string& url) { loaded = url; }, options);

    ASSERT_EQ(backend.views.size(), 1u);
    RecordingWebViews::View& native = *backend.views[0];
    EXPECT_TRUE(view.HasNativeView());
    EXPECT_FALSE(native.options.zoom);
    EXPECT_EQ(native.margins, (WebViewMargins{1, 2, 3, 4}));
    EXPECT_TRUE(native.visible);
    EXPECT_EQ(native.loaded, std::vector<std::string>{"file:///tmp/page.html"});
    // The load callback was given to Initialize, after the page had been asked for, yet it still
    // has to hear of that page.
    native.FinishLoad();
    EXPECT_EQ(loaded, "file:///tmp/page.html");

    std::optional<std::string> value;
    view.EvaluateJs("1 + 1", [&](std::optional<std::string> v) { value = std::move(v); });
    EXPECT_EQ(native.scripts, std::vector<std::string>{"1 + 1"});
    EXPECT_EQ(value, "ran");
}

TEST_F(WebViewTest, InactiveObjectHidesTheNativeViewButKeepsItsVisibility) {
    RecordingWebViews& backend = UseBackend();
    WebView& view = Make();
    view.Initialize();
    view.SetVisibility(true);
    RecordingWebViews::View& native = *backend.views[0];

    // Two states are kept apart: what the view was told, which GetVisibility reports, and what the
    // native view shows, which also needs an active object.
    view.GetSceneObject().SetActive(false);
    EXPECT_FALSE(native.visible);
    EXPECT_TRUE(view.GetVisibility());
    // Telling it again while inactive must not make the native view visible; the wish is applied
    // when the object becomes active.
    view.SetVisibility(true);
    EXPECT_FALSE(native.visible) << "told while inactive";
    view.GetSceneObject().SetActive(true);
    EXPECT_TRUE(native.visible);
}

TEST_F(WebViewTest, NativeViewGoesWithItsComponentAndTheBackendIsPumpedEachFrame) {
    RecordingWebViews& backend = UseBackend();
    WebView& view = Make();
    view.Initialize();
    // The flag lives in the test because the native view cannot be read once it is gone.
    bool gone = false;
    backend.views[0]->gone = &gone;

    engine.Step(1.0f / 60.0f);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(backend.pumps, 2);
    // Destroy is only a request; the object and its native view go during the Step that follows.
    engine.GetScene().Destroy(view.GetSceneObject());
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(gone);
}

TEST_F(WebViewTest, StandInSaysOnceThatThereIsNoWebView) {
    // The note is once per process; an earlier test may have written it already.
    testing_support::LogCapture log;
    // Two views are initialised under one capture, so a note per view would show as two lines.
    Make().Initialize();
    Make().Initialize();
    EXPECT_LE(log.infos.size(), 1u);
    EXPECT_TRUE(log.errors.empty());
}

}  // namespace
}  // namespace engine
