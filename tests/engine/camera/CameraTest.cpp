// Cameras: projection to and from screen pixels, and the main camera.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/platform/DeviceInfo.h"

namespace engine {
namespace {

// Checks how a camera maps world points to screen pixels and back, and which camera counts as the
// main one. The fixture sets an 800 by 600 screen and owns a fresh engine for each test, whose
// scene receives the cameras that the helper builds. Expected pixels come from hand-worked
// geometry with a 60 degree vertical field of view, from the camera's own matrices, or from a
// round trip. The screen size is read through shared device info, so a test that needs another
// shape writes it there before projecting.
class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        DeviceInfo::Current().screenWidth = 800;
        DeviceInfo::Current().screenHeight = 600;
    }

    // Each call adds another object to the same scene, so in a test that loops the cameras of
    // earlier rounds are still there.
    Camera& MakeCamera(const Vec3& position, const Vec3& euler, const char* name = "camera") {
        SceneObject& object = engine.GetScene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(euler);
        return object.AddComponent<Camera>();
    }

    Engine engine;
};

TEST_F(CameraTest, ScreenOriginIsBottomLeftAndDepthRunsAlongTheView) {
    const Camera& camera = MakeCamera(Vec3(0.0f), Vec3(0.0f));
    const Vec3 ahead = camera.WorldToScreenPoint(Vec3(0, 0, 10));
    EXPECT_NEAR(ahead.x, 400.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 300.0f, 1e-3f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    const Vec3 rightDown = camera.WorldToScreenPoint(Vec3(1, -1, 10));
    EXPECT_GT(rightDown.x, 400.0f);
    EXPECT_LT(rightDown.y, 300.0f);
    // The top edge of the view at depth d is d * tan(fov / 2) above the axis.
    const float top = 10.0f * std::tan(glm::radians(30.0f));
    // At depth 10 the top edge is 10 * tan(30 degrees), about 5.77 up, and lands on row 600. The
    // side edge is that times 800 / 600, about 7.70, and lands on column 800.
    EXPECT_NEAR(camera.WorldToScreenPoint(Vec3(0, top, 10)).y, 600.0f, 1e-2f);
    EXPECT_NEAR(camera.WorldToScreenPoint(Vec3(top * 800 / 600.0f, 0, 10)).x, 800.0f, 1e-2f);
}

TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreen) {
    struct Case {
        Vec3 position, euler, world;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 2, 10}},
        {{0, 5, -10}, {20, 0, 0}, {-3, 0, 4}},
        {{3, 2, 1}, {10, 135, 5}, {-4, 1, -6}},
        {{0, 0, 0}, {0, 90, 0}, {7, -1, 0.5f}},
    };
    for (const Case& c : cases) {
        const Camera& camera = MakeCamera(c.position, c.euler);
        const Vec3 screen = camera.WorldToScreenPoint(c.world);
        // A round trip is only meant for points in front of the camera, so a case placed behind it
        // stops the test here.
        ASSERT_GT(screen.z, 0.0f);
        const Vec3 back = camera.ScreenToWorldPoint(screen);
        EXPECT_NEAR(glm::distance(back, c.world), 0.0f, 1e-3f) << c.world.x << "," << c.world.y << "," << c.world.z;
    }
}

TEST_F(CameraTest, ScreenCentreAtADepthIsThatFarAlongTheViewDirection) {
    const Camera& camera = MakeCamera(Vec3(1, 2, 3), Vec3(0, 90, 0));
    const Vec3 world = camera.ScreenToWorldPoint(Vec3(400, 300, 5));
    // A yaw of 90 degrees turns the view from +z to +x, so 5 units ahead of (1, 2, 3) is (6, 2,
    // 3).
    EXPECT_NEAR(glm::distance(world, Vec3(6, 2, 3)), 0.0f, 1e-4f);
}

TEST_F(CameraTest, PointBehindTheCameraHasNegativeDepth) {
    const Camera& camera = MakeCamera(Vec3(0.0f), Vec3(0.0f));
    EXPECT_LT(camera.WorldToScreenPoint(Vec3(1, 1, -5)).z, 0.0f);
}

TEST_F(CameraTest, ProjectionMatricesAgreeWithWorldToScreen) {
    const Camera& camera = MakeCamera(Vec3(2, 1, -4), Vec3(15, 30, 0));
    const Vec3 world(3, 0, 6);
    const Vec4 clip = camera.ProjectionMatrix() * camera.ViewMatrix() * Vec4(world, 1.0f);
    const Vec3 screen = camera.WorldToScreenPoint(world);
    // Dividing by w gives -1 to 1 across the screen; adding 1 and scaling by half the width, 400,
    // gives 0 to 800.
    EXPECT_NEAR((clip.x / clip.w + 1) * 400, screen.x, 1e-2f);
    EXPECT_NEAR((clip.y / clip.w + 1) * 300, screen.y, 1e-2f);
    EXPECT_NEAR(clip.w, screen.z, 1e-4f);
}

// With a reference aspect, the reference's frame stays whole on every screen: its side
// edges reach the screen's sides on a narrower screen, its top and bottom the screen's
// on a wider one; the drawing and the pointer's projection agree throughout.
TEST_F(CameraTest, AReferenceAspectKeepsItsFrameInViewOnEveryScreen) {
    struct Case {
        int width, height;
        bool sidesAtTheEdge, topAtTheEdge;
    };
    const Case cases[] = {
        {540, 960, true, true},     // the reference's own shape
        {390, 844, true, false},    // taller: more above and below
        {1280, 720, false, true},   // wider: more at the sides
        {844, 390, false, true},
    };
    const float depth = 10.0f;
    const float top = depth * std::tan(glm::radians(30.0f));
    // Half the reference frame at depth 10: about 5.77 high and 3.25 wide.
    const float side = top * 9.0f / 16.0f;
    for (const Case& c : cases) {
        DeviceInfo::Current().screenWidth = c.width;
        DeviceInfo::Current().screenHeight = c.height;
        Camera& camera = MakeCamera(Vec3(0.0f), Vec3(0.0f));
        camera.referenceAspect = 9.0f / 16.0f;
        const Vec3 sideEdge = camera.WorldToScreenPoint(Vec3(side, 0, depth));
        const Vec3 topEdge = camera.WorldToScreenPoint(Vec3(0, top, depth));
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        if (c.sidesAtTheEdge) EXPECT_NEAR(sideEdge.x, c.width, 0.05f);
        else EXPECT_LT(sideEdge.x, c.width - 1.0f);
        if (c.topAtTheEdge) EXPECT_NEAR(topEdge.y, c.height, 0.05f);
        else EXPECT_LT(topEdge.y, c.height - 1.0f);

        // One corner point checks both axes: the camera is not turned, so its column matches the
        // side point's and its row the top point's.
        const Vec4 clip = camera.ProjectionMatrix() * camera.ViewMatrix() * Vec4(side, top, depth, 1.0f);
        EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f * c.width, sideEdge.x, 1e-2f);
        EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f * c.height, topEdge.y, 1e-2f);
        const Vec3 back = camera.ScreenToWorldPoint(Vec3(sideEdge.x, topEdge.y, depth));
        EXPECT_NEAR(glm::distance(back, Vec3(side, top, depth)), 0.0f, 1e-3f);
    }
}

TEST_F(CameraTest, MainIsTheFirstActiveCameraMarkedMain) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& overlay = MakeCamera(Vec3(0.0f), Vec3(0.0f), "overlay");
    // Created first but opted out, so being earliest in the scene is not enough. The other two
    // keep the default mark.
    overlay.isMainCamera = false;
    Camera& first = MakeCamera(Vec3(0.0f), Vec3(0.0f), "first");
    Camera& second = MakeCamera(Vec3(0.0f), Vec3(0.0f), "second");
    EXPECT_EQ(Camera::Main(), &first);
    first.GetSceneObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &second);
}

}  // namespace
}  // namespace engine
