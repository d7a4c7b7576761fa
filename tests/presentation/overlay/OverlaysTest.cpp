// The clear banner and the cursor overlay.
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/TextLabel.h"
#include "engine/uikit/UiRect.h"
#include "presentation/overlay/CursorViewLayout.h"
#include "presentation/overlay/ResultViewLayout.h"

namespace Ostrel::HyperCasualGame {
namespace {

using engine::Vec3;

// Exercises two overlays, each with its own fixture and scene. The banner tests show it, press its
// button and look at the body, the callback and the objects left under the camera. The cursor
// tests send key and pointer events to the input system, then step a frame so the overlay can
// react, and read its mode, sprite, colour and size. In both fixtures the component's references
// are assigned inside the scene build, and the engine member comes before the scene reference
// taken from it.
class BannerTest : public ::testing::Test {
protected:
    BannerTest() {
        scene.Build([&] {
            engine::SceneObject& camera = scene.CreateObject("Main Camera");
            // Kept away from the origin on purpose for the win effect test: a child at local zero
            // would be at (0, 5, 40) in the world, while the test expects world zero.
            camera.GetTransform().SetPosition(Vec3(0, 5, 40));
            camera.AddComponent<engine::Camera>();
            engine::SceneObject& root = scene.CreateObject("Banner");
            engine::SceneObject& body = scene.CreateObject("Body", &root.GetTransform());
            engine::SceneObject& lines = scene.CreateObject("Lines", &root.GetTransform());
            banner = &root.AddComponent<ResultViewLayout>();
            banner->body = body.GetTransform();
            banner->concentratedLine = lines.GetTransform();
            banner->label = scene.CreateObject("Label", &body.GetTransform()).AddComponent<engine::TextLabel>();
            banner->button = scene.CreateObject("ConfirmButton", &body.GetTransform()).AddComponent<engine::Button>();
            // The factory makes a new object under whatever parent it is given, which lets a test
            // count the effects as children of the camera.
            banner->winEffectPrefab = engine::Template<engine::SceneObject>(
                "WinEffect", [](engine::Transform* parent) -> engine::SceneObject& {
                    return engine::Engine::Current().GetScene().CreateObject("WinEffect", parent);
                });
        });
    }
    bool BodyShown() const { return banner->body->GetSceneObject().ActiveSelf(); }

    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    ResultViewLayout* banner = nullptr;
};

TEST_F(BannerTest, StartsHiddenAndShowsTheText) {
    EXPECT_FALSE(BodyShown());
    banner->Show("Clear!\n0 pt!!", {});
    EXPECT_TRUE(BodyShown());
    EXPECT_EQ(banner->label->Text(), "Clear!\n0 pt!!");
}

TEST_F(BannerTest, ConfirmHidesTheBodyBeforeTheCallbackRunsAndKeepsTheCallback) {
    std::vector<bool> shownInCallback;
    // Records the body's visibility at the moment of the call. A false entry means the body was
    // hidden first, so a callback that shows the banner again would not have its work undone.
    banner->Show("Clear!", [&] { shownInCallback.push_back(BodyShown()); });
    banner->button->Press();
    banner->Show("Clear!", nullptr);
    banner->button->Press();  // no callback: only hides
    // One entry covers two facts: the first press ran the callback with the body hidden, and the
    // second press, after a Show with null, did not run the earlier callback again.
    EXPECT_EQ(shownInCallback, std::vector<bool>{false});
    EXPECT_FALSE(BodyShown());
}

TEST_F(BannerTest, EveryShowLeavesAnotherWinEffectUnderTheCameraAtTheOrigin) {
    banner->Show("a", {});
    banner->Show("b", {});
    const engine::Transform& camera = engine::Camera::Main()->GetTransform();
    // Two calls leave two children, so a later Show neither reuses nor removes the earlier effect.
    // The assert also protects the child lookups that follow.
    ASSERT_EQ(camera.ChildCount(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(camera.Child(i).Position(), Vec3(0.0f));
}

TEST_F(BannerTest, LinesTurnHalfADegreePerFrameWhateverItsLengthShownOrNot) {
    float turned = 0.0f;
    // Twenty frames of half a degree add 10 degrees at any frame length, so the expected totals
    // are 10, 20 and 30. An angle scaled by elapsed time would differ between the three passes.
    for (const float frame : {1.0f / 60.0f, 1.0f / 20.0f, 1.0f / 240.0f}) {
        for (int i = 0; i < 20; ++i) engine.Step(frame);
        turned += 10.0f;
        EXPECT_NEAR(banner->concentratedLine->LocalEulerAngles().z, turned, 1e-3) << "frames of " << frame;
        // Called at the end of the pass, so the first pass runs with the body hidden and the later
        // ones with it shown. It must not reset the angle either, as the total carries on.
        banner->Show("Clear!", {});
    }
}

// Drives the cursor overlay with simulated input. The overlay reacts during a frame, so events
// have to be followed by Frame before anything is checked.
class CursorTest : public ::testing::Test {
protected:
    using Mode = CursorViewLayout::Mode;
    CursorTest() {
        scene.Build([&] {
            scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
            engine::SceneObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<engine::Canvas>();
            engine::SceneObject& container = scene.CreateObject("Cursor", &canvas.GetTransform());
            // The component is on the canvas, while the object it shows and hides is the
            // container. Hiding the cursor therefore leaves the component's own object active, and
            // the C key can still bring the cursor back.
            cursor = &canvas.AddComponent<CursorViewLayout>();
            cursor->cursorContainer = container.GetTransform();
            cursor->cursorImage = container.AddComponent<engine::Image>();
            cursor->cursorSprite = Sprite("cursor", 64);
            cursor->tapSprite = Sprite("tap", 96);
        });
    }
    // The two sprites get different sizes, 64 and 96, so the image's rectangle shows whether it
    // was resized along with the change of picture.
    static engine::SpriteRef Sprite(const char* name, float size) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = name;
        sprite->regionSize = engine::Vec2(size);
        return sprite;
    }
    engine::InputSystem& Input() { return engine.Service<engine::InputSystem>(); }
    void Frame() { engine.Step(1.0f / 60.0f); }
    // No key release is sent, yet repeated calls must each count as a new press: the cycling test
    // moves through three modes with three calls.
    void PressC() {
        Input().KeyDown("C");
        Frame();
    }
    bool Shown() const { return cursor->cursorContainer->GetSceneObject().ActiveSelf(); }
    const engine::Image& Picture() const { return *cursor->cursorImage; }

    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    CursorViewLayout* cursor = nullptr;
};

TEST_F(CursorTest, FollowsThePointerAndCyclesItsModesWithC) {
    EXPECT_FALSE(Shown());
    Input().PointerMove(engine::InputSystem::MouseId, 120, 340);
    Frame();
    // The cursor is still hidden here, so the container follows the pointer even when it is not
    // shown and is already in place when the mode changes.
    EXPECT_EQ(cursor->cursorContainer->Position(), Vec3(120, 340, 0));
    PressC();
    EXPECT_EQ(cursor->CurrentMode(), Mode::クリック時のみ表示);
    PressC();
    EXPECT_EQ(cursor->CurrentMode(), Mode::常に表示);
    PressC();
    // The third press wraps round to the hidden mode the overlay started in.
    EXPECT_EQ(cursor->CurrentMode(), Mode::カーソル非表示);
    EXPECT_FALSE(Shown());
}

TEST_F(CursorTest, OnlyOnPressIsActiveButTransparentUntilThePointerIsDown) {
    PressC();
    EXPECT_TRUE(Shown());
    // In this mode the container stays active and visibility is a matter of colour: fully
    // transparent with the pointer up, opaque white with it down. The tap sprite is already set
    // before the first press.
    EXPECT_EQ(Picture().color, (engine::Color{0, 0, 0, 0}));
    EXPECT_EQ(Picture().GetSprite()->name, "tap");
    Input().PointerDown(engine::InputSystem::MouseId, 10, 10);
    Frame();
    EXPECT_EQ(Picture().color, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(Picture().Rect().Size(), engine::Vec2(96.0f));
}

// The pointer goes down in one mode and is released in the next. The new mode has to use the
// pointer's present state, since no second down event arrives after the change.
TEST_F(CursorTest, AHeldPointerCarriesAcrossAModeChange) {
    PressC();
    Input().PointerDown(engine::InputSystem::MouseId, 10, 10);
    Frame();
    PressC();  // always shown, still held: the tap picture
    EXPECT_EQ(Picture().GetSprite()->name, "tap");
    Input().PointerUp(engine::InputSystem::MouseId, 10, 10);
    Frame();
    EXPECT_EQ(Picture().GetSprite()->name, "cursor");
    // Releasing the pointer changes the size together with the sprite, from the tap picture's 96
    // back to 64.
    EXPECT_EQ(Picture().Rect().Size(), engine::Vec2(64.0f));
}

}  // namespace
}  // namespace Ostrel::HyperCasualGame
