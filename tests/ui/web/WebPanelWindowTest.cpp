// The web panel over a real window under Xvfb: a local page opened in a panel, its
// page-loaded callback, a script that changes the title, and the page sized to the
// panel. Skipped in a build without WebKitGTK.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/DesktopHost.h"
#include "support/XvfbDisplay.h"
#include "engine/core/Engine.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/WebView.h"
#include "engine/platform/WebViewSystem.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/UiGroup.h"
#include "engine/uikit/UiRect.h"
#include "support/FramePump.h"
#include "support/TempDirectory.h"
#include "ui/web/WebViewRect.h"

namespace Ostrel::testing {
namespace {

// A 270 x 480 window: a quarter of the 1080 x 1920 canvas in each direction.
class WebPanelWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        PR_REQUIRE_DISPLAY();
        engine::DesktopHostOptions options;
        options.width = 270;
        options.height = 480;
        options.vsync = false;
        options.audio = false;
        host = engine::DesktopHost::Open(engine, options);
        ASSERT_TRUE(host) << "a display is there, so the window must open";
        if (!engine.Service<engine::WebViewSystem>().HasNativeViews()) GTEST_SKIP() << "this build has no WebKitGTK";
        std::ofstream(dir / "panel.html") << "<!doctype html><html><head><title>Before</title></head>"
                                             "<body style='margin:0'>panel</body></html>";
        pageUrl = "file://" + (dir / "panel.html").string();
    }
    void TearDown() override {
        if (host) engine.GetScene().Clear();  // the web views go while the window is there
        host.reset();
    }

    // A panel from x 100 to 980 and y 300 to 1500 in canvas units.
    WebViewRect& Panel() {
        engine::Scene& scene = engine.GetScene();
        engine::SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine.Step(1.0f / 60.0f);  // fitted to the window
        engine::SceneObject& group = scene.CreateObject("Group", &canvas.GetTransform());
        group.AddComponent<engine::UiRect>().Stretch();
        group.AddComponent<engine::UiGroup>();
        engine::SceneObject& object = scene.CreateObject("Panel", &group.GetTransform());
        auto& rect = object.AddComponent<engine::UiRect>();
        rect.SetAnchors(engine::Vec2(0.0f), engine::Vec2(0.0f));
        rect.SetPivot(engine::Vec2(0.0f));
        rect.SetSizeDelta({880.0f, 1200.0f});
        rect.SetAnchoredPosition({100.0f, 300.0f});
        return object.AddComponent<WebViewRect>();
    }
    // The panel's script runs through WebViewRect; reading back needs the view's answer.
    std::optional<std::string> Read(WebViewRect& panel, const std::string& script) {
        bool answered = false;
        std::optional<std::string> value;
        panel.GetSceneObject().GetComponent<engine::WebView>()->EvaluateJs(script,
                                                                           [&](std::optional<std::string> v) {
                                                                               value = std::move(v);
                                                                               answered = true;
                                                                           });
        testing_support::PumpUntil(engine, [&] { return answered; });
        return value;
    }

    engine::Engine engine;
    std::unique_ptr<engine::DesktopHost> host;
    testing_support::TempDirectory dir;
    std::string pageUrl;
};

TEST_F(WebPanelWindowTest, PanelShowsALocalPageRunsScriptsAndSizesThePage) {
    WebViewRect& panel = Panel();
    std::string loaded;
    panel.Initialize([&](const std::string& url) { loaded = url; });
    panel.Open(pageUrl);
    ASSERT_TRUE(testing_support::PumpUntil(engine, [&] { return !loaded.empty(); }));
    EXPECT_EQ(loaded, pageUrl);

    panel.EvaluateJs("document.title = 'After'");
    EXPECT_EQ(Read(panel, "document.title"), "After");

    // Canvas x 100-980, y 300-1500 is window pixels 25-245 by 75-375: 220 x 300.
    EXPECT_EQ(panel.GetSceneObject().GetComponent<engine::WebView>()->Margins(),
              (engine::WebViewMargins{25, 105, 25, 75}));
    std::optional<std::string> size;
    testing_support::PumpUntil(engine, [&] {
        size = Read(panel, "window.innerWidth + 'x' + window.innerHeight");
        return size == "220x300";
    });
    EXPECT_EQ(size, "220x300");
}

}  // namespace
}  // namespace Ostrel::testing
