// Canvases scale the 1080 x 1920 reference to the screen and lay their UI in pixels.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "support/UiTestScene.h"

using namespace engine;
using testing_support::UiTestScene;

namespace {

// Checks how a canvas turns a screen size into a scale factor and a size in its own units, and
// where its children then land in screen pixels. A test builds a scene for one screen, adds rects
// or images, and reads their corners or raycasts at a pixel. Where it changes the canvas settings,
// the camera or the device's screen, it steps the scene before reading, since the layout follows
// in that step. Corner 0 is the bottom left and corner 2 the top right.
struct ScreenCase {
    int width, height;
    // Screen pixels for one canvas unit.
    float scale;
    Vec2 canvasSize;
};

class CanvasScalingTest : public testing::TestWithParam<ScreenCase> {};

TEST_P(CanvasScalingTest, TheCanvasFillsTheScreenAtTheHeightRatio) {
    const ScreenCase c = GetParam();
    UiTestScene scene(c.width, c.height);
    SceneObject& full = scene.AddRect("full", {0, 0}, {0, 0});
    // Anchored to all sides of the canvas, so its corners show where the canvas itself ends on
    // screen.
    full.GetComponent<UiRect>()->Stretch();
    SceneObject& button = scene.AddRect("button", {540, 960}, {200, 100});  // centre of the reference

    EXPECT_NEAR(scene.canvas->ScaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(scene.canvas->Rect().Size().x, c.canvasSize.x, 0.01f);
    EXPECT_NEAR(scene.canvas->Rect().Size().y, c.canvasSize.y, 0.01f);
    const auto corners = full.GetComponent<UiRect>()->ScreenCorners();
    EXPECT_NEAR(corners[0].x, 0, 0.01f);
    EXPECT_NEAR(corners[0].y, 0, 0.01f);
    EXPECT_NEAR(corners[2].x, c.width, 0.01f);
    EXPECT_NEAR(corners[2].y, c.height, 0.01f);
    // Anchored to the bottom left: 540 canvas units in, whatever the screen.
    const auto buttonCorners = button.GetComponent<UiRect>()->ScreenCorners();
    // At 1536 x 2048 the scale is 1.0667: the button is 213.3 pixels wide with its centre at 576,
    // left of the screen's middle at 768, because the canvas is wider than the reference there.
    EXPECT_NEAR(buttonCorners[2].x - buttonCorners[0].x, 200 * c.scale, 0.01f);
    EXPECT_NEAR((buttonCorners[0].x + buttonCorners[2].x) * 0.5f, 540 * c.scale, 0.01f);
}

// The scale is height / 1920 and the canvas width is the screen width divided by it. The last
// screen gives 2048 / 1920 = 1.0667 and 1536 / 1.0667 = 1440, so only the width departs from the
// reference.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalingTest,
                         testing::Values(ScreenCase{1080, 1920, 1.0f, {1080, 1920}},
                                         ScreenCase{540, 960, 0.5f, {1080, 1920}},
                                         ScreenCase{1536, 2048, 2048.0f / 1920.0f, {1440, 1920}}));

// Expanding keeps the whole reference on screen at its shape: the scale fits the short
// side, the canvas grows along the long one, and an element anchored to a corner sits in
// that corner of the screen at the reference's size.
class CanvasExpandTest : public testing::TestWithParam<ScreenCase> {};

TEST_P(CanvasExpandTest, TheReferenceFitsAndCornersReachTheScreensCorners) {
    const ScreenCase c = GetParam();
    UiTestScene scene(c.width, c.height);
    scene.canvas->scaleMode = CanvasScaleMode::Expand;
    SceneObject& corner = scene.AddRect("corner", {-100, -50}, {200, 100});
    UiRect& cornerRect = *corner.GetComponent<UiRect>();
    cornerRect.SetAnchors({1, 1}, {1, 1});
    // Given again after the anchors, since the offset counts from them. It is minus half the 200 x
    // 100 size, which puts the rect's top right corner exactly on the canvas's corner.
    cornerRect.SetAnchoredPosition({-100, -50});
    scene.Step();

    EXPECT_NEAR(scene.canvas->ScaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(scene.canvas->Rect().Size().x, c.canvasSize.x, 0.05f);
    EXPECT_NEAR(scene.canvas->Rect().Size().y, c.canvasSize.y, 0.05f);
    const auto corners = cornerRect.ScreenCorners();
    EXPECT_NEAR(corners[2].x, c.width, 0.01f);
    EXPECT_NEAR(corners[2].y, c.height, 0.01f);
    EXPECT_NEAR(corners[2].x - corners[0].x, 200 * c.scale, 0.01f);
    EXPECT_NEAR(corners[2].y - corners[0].y, 100 * c.scale, 0.01f);
}

// The scale is the smaller of width / 1080 and height / 1920. For 1280 x 720 that is min(1.185,
// 0.375) = 0.375, which makes the canvas 3413.3 x 1920; for 390 x 844 the width decides, with
// 0.361 and a canvas 2337.2 high.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasExpandTest,
                         testing::Values(ScreenCase{540, 960, 0.5f, {1080, 1920}},
                                         ScreenCase{1280, 720, 0.375f, {1280 / 0.375f, 1920}},
                                         ScreenCase{1024, 768, 0.4f, {2560, 1920}},
                                         ScreenCase{390, 844, 390.0f / 1080.0f, {1080, 844 * 1080.0f / 390.0f}},
                                         ScreenCase{844, 390, 390.0f / 1920.0f, {844 * 1920.0f / 390.0f, 1920}}));

// A phone's unsafe edges take their share first: the reference fits what is left, while
// the canvas still covers the whole screen.
TEST(CanvasTest, ExpandingFitsTheReferenceInsideTheSafeArea) {
    UiTestScene scene(540, 960);
    scene.canvas->scaleMode = CanvasScaleMode::Expand;
    engine::DeviceInfo::Current().safeAreaInsets = {.left = 0, .top = 47, .right = 0, .bottom = 34};
    scene.Step();
    // 879 / 1920 = 0.458, which is below the width's 540 / 1080 = 0.5 and so decides. The canvas
    // size below divides the full screen by it, insets included, and comes to about 1179.5 x
    // 2096.9.
    const float scale = (960.0f - 47.0f - 34.0f) / 1920.0f;
    EXPECT_NEAR(scene.canvas->ScaleFactor(), scale, 1e-4f);
    EXPECT_NEAR(scene.canvas->Rect().Size().x, 540.0f / scale, 0.05f);
    EXPECT_NEAR(scene.canvas->Rect().Size().y, 960.0f / scale, 0.05f);
}

TEST(CanvasTest, AScreenChangeRefitsTheCanvasAndItsChildren) {
    UiTestScene scene(1080, 1920);
    SceneObject& full = scene.AddImage("full", {0, 0}, {0, 0});
    full.GetComponent<UiRect>()->Stretch();

    // Both sides change before the single step, so the canvas goes straight from the old screen to
    // the new one.
    engine::DeviceInfo::Current().screenWidth = 540;
    engine::DeviceInfo::Current().screenHeight = 960;
    scene.Step();

    EXPECT_NEAR(full.GetComponent<UiRect>()->ScreenCorners()[2].x, 540, 0.01f);
    EXPECT_EQ(scene.Ui().Raycast({530, 950}), full.GetComponent<Image>());
    // Inside the old 1080 pixel width but past the new 540, so an image still laid out for the old
    // screen would be hit.
    EXPECT_EQ(scene.Ui().Raycast({550, 950}), nullptr);
}

// A match of 0 takes the width alone: 1536 / 1080 = 1.422, against the 1.067 that the height ratio
// gives for this same screen.
TEST(CanvasTest, MatchingTheWidthScalesByTheWidthRatio) {
    UiTestScene scene(1536, 2048);
    scene.canvas->matchWidthOrHeight = 0.0f;
    scene.Step();
    EXPECT_NEAR(scene.canvas->ScaleFactor(), 1536.0f / 1080.0f, 1e-4f);
}

TEST(CanvasTest, ACameraSpaceCanvasCoversTheCameraViewAtItsPlaneDistance) {
    UiTestScene scene(1080, 1920);
    SceneObject& cameraObject = scene.engine.GetScene().CreateObject("Camera");
    cameraObject.GetTransform().SetPosition({3, 2, -10});
    auto& camera = cameraObject.AddComponent<Camera>();
    scene.canvas->renderMode = CanvasRenderMode::CameraSpace;
    scene.canvas->worldCamera = Ref<Camera>(camera);
    // The camera stands at z = -10 and looks along +z, so this distance puts the canvas at z = 0.
    scene.canvas->planeDistance = 10;
    SceneObject& full = scene.AddImage("full", {0, 0}, {0, 0});
    full.GetComponent<UiRect>()->Stretch();
    SceneObject& button = scene.AddImage("button", {270, 480}, {100, 100});
    scene.Step();

    EXPECT_NEAR(full.GetTransform().Position().z, 0.0f, 1e-3f);  // on the plane 10 ahead
    const auto corners = full.GetComponent<UiRect>()->ScreenCorners();
    EXPECT_NEAR(corners[0].x, 0, 0.5f);
    EXPECT_NEAR(corners[0].y, 0, 0.5f);
    EXPECT_NEAR(corners[2].x, 1080, 0.5f);
    EXPECT_NEAR(corners[2].y, 1920, 0.5f);
    // The raycast takes screen pixels, so a hit shows that the pointer is carried through the
    // camera onto the canvas plane.
    EXPECT_EQ(scene.Ui().Raycast({270, 480}), button.GetComponent<Image>());

    // The camera turns and moves away: the canvas goes with it and keeps the screen.
    cameraObject.GetTransform().SetPosition({-4, 1, 5});
    // After a quarter turn and a move, a canvas left at its old place would no longer fill the
    // view. The same pixel must still hit the button.
    cameraObject.GetTransform().SetEulerAngles({0, 90, 0});
    scene.Step();
    const auto moved = full.GetComponent<UiRect>()->ScreenCorners();
    EXPECT_NEAR(moved[0].x, 0, 0.5f);
    EXPECT_NEAR(moved[2].y, 1920, 0.5f);
    EXPECT_EQ(scene.Ui().Raycast({270, 480}), button.GetComponent<Image>());

    // Without its camera it is an overlay again.
    scene.canvas->worldCamera = {};
    scene.Step();
    // An overlay is placed in pixels, with its centre at half of 1080 x 1920.
    EXPECT_EQ(scene.canvasObject->GetTransform().Position(), Vec3(540, 960, 0));
    EXPECT_EQ(scene.Ui().Raycast({270, 480}), button.GetComponent<Image>());
}

}  // namespace

// Canvas and child are made inside one Build call, so the child must not keep a layout worked out
// before its canvas had the screen's size. Only the pointer leaves the callback, for reading after
// the step.
TEST(CanvasTest, ChildrenBuiltWithTheirCanvasAreLaidOutAgainstTheScreen) {
    UiTestScene scene(1080, 1920);
    SceneObject* corner = nullptr;
    scene.engine.GetScene().Build([&] {
        SceneObject& root = scene.engine.GetScene().CreateObject("Built");
        root.AddComponent<Canvas>();
        corner = &scene.engine.GetScene().CreateObject("Corner", &root.GetTransform());
        auto& rect = corner->AddComponent<UiRect>();
        rect.SetAnchors(Vec2(1.0f), Vec2(1.0f));
        rect.SetSizeDelta(Vec2(50.0f));
        rect.SetAnchoredPosition(Vec2(-100.0f, -100.0f));
    });
    scene.Step();
    const auto corners = corner->GetComponent<UiRect>()->ScreenCorners();
    // The mean of opposite corners is the centre, whatever the size. At scale 1 the top right
    // anchor less 100 each way gives 1080 - 100 = 980 and 1920 - 100 = 1820.
    const Vec2 centre = (corners[0] + corners[2]) * 0.5f;
    EXPECT_NEAR(centre.x, 980.0f, 0.01f);
    EXPECT_NEAR(centre.y, 1820.0f, 0.01f);
}
