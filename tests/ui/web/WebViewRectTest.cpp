// WebViewRect: the web view lined up with the panel's screen rectangle, shown only while
// the UI around it is fully opaque, and the panel's operations passed on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../dialogs/DialogFixture.h"
#include "engine/platform/WebView.h"
#include "engine/platform/WebViewSystem.h"
#include "support/RecordingWebViews.h"
#include "support/UiTestScene.h"
#include "ui/web/WebViewRect.h"

namespace Ostrel::testing {
namespace {

using engine::Vec2;
using engine::WebViewMargins;
using testing_support::RecordingWebViews;

// An overlay canvas on a 1080 x 1920 screen (canvas units are pixels), a UI group over
// the whole canvas and panels placed in screen pixels under it.
class WebViewRectTest : public ::testing::Test {
protected:
    WebViewRectTest() {
        // Given as centre and size: 540, 960 with 1080 x 1920 covers the screen from corner to
        // corner.
        groupObject = &ui.AddRect("Group", {540.0f, 960.0f}, {1080.0f, 1920.0f});
        group = &groupObject->AddComponent<engine::UiGroup>();
    }
    // A panel from `min` to `max` in screen pixels.
    WebViewRect& Panel(Vec2 min, Vec2 max, engine::SceneObject* parent = nullptr) {
        // AddRect takes a centre and a size, so the corners are converted: 100, 300 to 980, 1500
        // becomes centre 540, 900 and size 880 x 1200.
        engine::SceneObject& object =
            ui.AddRect("Panel", (min + max) * 0.5f, max - min, parent ? parent : groupObject);
        return object.AddComponent<WebViewRect>();
    }
    // The tests add only WebViewRect, yet expect the web view on the same object; the result is
    // dereferenced without a check.
    static engine::WebView& ViewOf(const WebViewRect& panel) {
        return *panel.GetSceneObject().GetComponent<engine::WebView>();
    }

    testing_support::UiTestScene ui;
    engine::SceneObject* groupObject = nullptr;
    engine::UiGroup* group = nullptr;
};

TEST_F(WebViewRectTest, MarginsAreTheScreenRectangleFromEachEdgeInWholePixels) {
    struct Case {
        Vec2 min, max;
        // In the order left, top, right, bottom, while panel y counts up from the bottom edge. For
        // the first case the top is 1920 - 1500 = 420 and the right is 1080 - 980 = 100.
        WebViewMargins margins;
    };
    // In the last case 979.5 and 1499.25 are cut to 979 and 1499, which gives right 1080 - 979 =
    // 101 and top 1920 - 1499 = 421. Rounding the finished margins instead could give other
    // values.
    const Case cases[] = {
        {{100.0f, 300.0f}, {980.0f, 1500.0f}, {100, 420, 100, 300}},
        {{0.0f, 0.0f}, {1080.0f, 1920.0f}, {0, 0, 0, 0}},
        // The corner is truncated first, then taken from the screen size.
        {{100.75f, 300.5f}, {979.5f, 1499.25f}, {100, 421, 101, 300}},
    };
    for (const Case& c : cases) {
        WebViewRect& panel = Panel(c.min, c.max);
        ui.Step();
        EXPECT_TRUE(ViewOf(panel).GetVisibility());
        EXPECT_EQ(ViewOf(panel).Margins(), c.margins) << c.min.x << "," << c.min.y;
    }
}

TEST_F(WebViewRectTest, ResizingRecomputesTheMarginsMovingAloneDoesNot) {
    WebViewRect& panel = Panel({100.0f, 300.0f}, {980.0f, 1500.0f});
    ui.Step();
    auto& rect = *panel.GetSceneObject().GetComponent<engine::UiRect>();

    // The top margin becomes 1920 - 1400 = 520 and the right one 1080 - 880 = 200.
    rect.SetSizeDelta({680.0f, 1000.0f});  // about its centre: x 200-880, y 400-1400
    ui.Step();
    EXPECT_EQ(ViewOf(panel).Margins(), (WebViewMargins{200, 520, 200, 400}));

    // The size stays the same here, so the margins keep the values of the last resize even though
    // the panel now sits 50 pixels further right.
    panel.GetTransform().SetPosition(panel.GetTransform().Position() + engine::Vec3(50.0f, 0.0f, 0.0f));
    ui.Step();
    EXPECT_EQ(ViewOf(panel).Margins(), (WebViewMargins{200, 520, 200, 400}));
}

TEST_F(WebViewRectTest, AResizedScreenRecomputesTheMarginsOnceTheCanvasIsFitted) {
    WebViewRect& panel = Panel({100.0f, 300.0f}, {980.0f, 1500.0f});
    ui.Step();
    // Half the pixels: the canvas keeps its units at half the scale.
    engine::DeviceInfo::Current().screenWidth = 540;
    engine::DeviceInfo::Current().screenHeight = 960;
    // Two frames, because the margins are right only after the canvas has taken its new scale.
    // Each one is then halved: 100 to 50, 420 to 210 and 300 to 150.
    ui.Step(2);
    EXPECT_EQ(ViewOf(panel).Margins(), (WebViewMargins{50, 210, 50, 150}));
}

TEST_F(WebViewRectTest, VisibilityFollowsTheOpacityOfTheUiAroundThePanel) {
    WebViewRect& panel = Panel({100.0f, 300.0f}, {980.0f, 1500.0f});
    struct Step {
        float alpha;
        bool visible;
    };
    // The 0.99 step shows that nearly opaque is not enough, and the last step that a hidden view
    // comes back.
    const Step steps[] = {{1.0f, true}, {0.99f, false}, {0.0f, false}, {1.0f, true}};
    for (const Step& s : steps) {
        group->alpha = s.alpha;
        ui.Step();
        EXPECT_EQ(ViewOf(panel).GetVisibility(), s.visible) << s.alpha;
    }
}

TEST_F(WebViewRectTest, AGroupOfThePanelsOwnDoesNotShowItInsideAFadingGroup) {
    engine::SceneObject& object = ui.AddRect("Panel", {540.0f, 900.0f}, {880.0f, 1200.0f}, groupObject);
    // This inner group keeps its own alpha throughout; only the outer one changes. Looking at the
    // nearest group alone would wrongly show the panel at 0.5.
    object.AddComponent<engine::UiGroup>();
    WebViewRect& panel = object.AddComponent<WebViewRect>();
    group->alpha = 0.5f;
    ui.Step();
    EXPECT_FALSE(ViewOf(panel).GetVisibility());
    group->alpha = 1.0f;
    ui.Step();
    EXPECT_TRUE(ViewOf(panel).GetVisibility());
}

TEST_F(WebViewRectTest, WithoutAGroupTheVisibilityIsNeverChanged) {
    engine::SceneObject& bare = ui.AddRect("Bare", {540.0f, 960.0f}, {1080.0f, 1920.0f});
    // The explicit parent replaces the default group, so no UiGroup lies above this panel. Its web
    // view starts hidden and nothing turns it on.
    WebViewRect& panel = Panel({100.0f, 300.0f}, {980.0f, 1500.0f}, &bare);
    ui.Step(3);
    EXPECT_FALSE(ViewOf(panel).GetVisibility());
}

TEST_F(WebViewRectTest, WithoutACanvasTheMarginsAreNeverSet) {
    // Created without a parent, so there is no canvas above the panel. The group is still added,
    // which lets the visibility be checked apart from the margins.
    engine::SceneObject& loose = ui.engine.GetScene().CreateObject("Loose");
    loose.AddComponent<engine::UiGroup>();
    engine::SceneObject& object = ui.engine.GetScene().CreateObject("Panel", &loose.GetTransform());
    object.AddComponent<engine::UiRect>();
    WebViewRect& panel = object.AddComponent<WebViewRect>();
    ui.Step();
    // Under a canvas this change of size would recompute the margins.
    object.GetComponent<engine::UiRect>()->SetSizeDelta({300.0f, 200.0f});
    ui.Step();
    EXPECT_TRUE(ViewOf(panel).GetVisibility());
    EXPECT_EQ(ViewOf(panel).Margins(), WebViewMargins{});
}

TEST_F(WebViewRectTest, PanelOperationsReachTheWebView) {
    auto backend = std::make_shared<RecordingWebViews>();
    // Set before the panels are initialized, so that their web views are created in the recorder.
    ui.engine.Service<engine::WebViewSystem>().SetBackend(backend);
    struct Case {
        bool withCallback;
        std::vector<std::string> reported;
    };
    const Case cases[] = {
        {true, {"https://example.com/news"}}, {false, {}},  // loaded URLs are dropped
    };
    for (const Case& c : cases) {
        WebViewRect& panel = Panel({0.0f, 0.0f}, {1080.0f, 1920.0f});
        // The callback captures this by reference, which holds because the load is finished within
        // the same pass of the loop.
        std::vector<std::string> reported;
        if (c.withCallback)
            panel.Initialize([&](const std::string& url) { reported.push_back(url); });
        else
            panel.Initialize();
        panel.Open("https://example.com/news");
        panel.EvaluateJs("document.title = 'x'");

        // The recorder gathers the views of both passes, so the last one belongs to the panel just
        // opened.
        RecordingWebViews::View& native = *backend->views.back();
        EXPECT_FALSE(native.options.transparent);
        EXPECT_TRUE(native.options.zoom);
        EXPECT_EQ(native.options.userAgent, "");
        EXPECT_EQ(native.loaded, std::vector<std::string>{"https://example.com/news"});
        EXPECT_EQ(native.scripts, std::vector<std::string>{"document.title = 'x'"});
        // The page counts as loaded only from this call on. In the case without a callback it must
        // pass quietly and leave the list empty.
        native.FinishLoad();
        EXPECT_EQ(reported, c.reported);
    }
}

// A dialog whose body holds a web panel.
class WebPanelInDialogTest : public DialogFixture {
protected:
    WebPanelInDialogTest() {
        // The lambda runs when a dialog is built from the template, so panel stays null until
        // then.
        UseTemplates({DialogTemplate<ProbeModal>("WebDialog", [this](ProbeModal&, engine::SceneObject& body) {
            engine::SceneObject& object = scene.CreateObject("Panel", &body.GetTransform());
            // Centred on a 1080 x 1920 screen, this leaves (1080 - 600) / 2 = 240 at the sides and
            // (1920 - 400) / 2 = 760 above and below.
            object.AddComponent<engine::UiRect>().SetSize({600.0f, 400.0f});
            panel = &object.AddComponent<WebViewRect>();
        })});
    }
    // Valid only after the dialog has been opened, since panel is dereferenced unchecked.
    engine::WebView& View() const { return *panel->GetSceneObject().GetComponent<engine::WebView>(); }

    WebViewRect* panel = nullptr;
};

TEST_F(WebPanelInDialogTest, HiddenWhileFadingInShownWhenOpaqueHiddenAtOnceWhenClosing) {
    ProbeModal* modal = ModalManager::Open<ProbeModal>();
    ASSERT_NE(panel, nullptr);
    const engine::UiGroup& body = BodyGroupOf(*modal);
    int fadingFrames = 0;
    // The limit of 60 frames ends the loop if the fade gets stuck, and the visibility check after
    // it then fails.
    for (; body.alpha < 1.0f && fadingFrames < 60; ++fadingFrames) {
        EXPECT_FALSE(View().GetVisibility()) << "opacity " << body.alpha;
        engine.Step(Frame);
    }
    // About 18 frames are expected at 60 per second. The lower bound proves that the checks inside
    // the loop really ran during a fade.
    EXPECT_GT(fadingFrames, 10) << "0.3 s of fading";
    // The panel sees the full opacity in the frame after the tween stage set it.
    engine.Step(Frame);
    EXPECT_TRUE(View().GetVisibility());
    // The body (600 x 400 on a 1080 x 1920 screen) sits in the middle of the screen.
    EXPECT_EQ(View().Margins(), (WebViewMargins{240, 760, 240, 760}));

    modal->Close();
    // The first frame lets the fade lower the opacity, and the second lets the panel notice it.
    engine.Step(Frame);
    engine.Step(Frame);
    // The dialog must still exist here, because the next line reads the web view inside it.
    ASSERT_FALSE(Dialogs().empty()) << "still fading out";
    EXPECT_FALSE(View().GetVisibility());
}

}  // namespace
}  // namespace Ostrel::testing
