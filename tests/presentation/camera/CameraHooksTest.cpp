// The lock hooks on virtual cameras, and the object that faces the main camera.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "presentation/camera/LockPositionCamera.h"
#include "presentation/camera/LockRotationCamera.h"
#include "presentation/camera/LookAtCamera.h"

namespace Ostrel::HyperCasualGame {
namespace {

using engine::Vec3;

// Puts a virtual camera and a target in a real scene, adds one component under test, steps the
// engine and reads the transform that results. The engine is declared first because the scene
// reference and the objects after it are taken from it during construction. Each test sets the
// component's fields before the step, since the step is what applies them.
class CameraHooksTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    engine::SceneObject& target = scene.CreateObject("target");
    engine::SceneObject& cameraObject = scene.CreateObject("cam");
    engine::VirtualCamera& camera = cameraObject.AddComponent<engine::VirtualCamera>();
    // No brain shows it: it runs on standby.
    CameraHooksTest() { camera.standbyUpdate = engine::StandbyUpdate::Always; }
};

TEST_F(CameraHooksTest, LockPositionWithOnlyYKeepsTheHeightAndLeavesXAndZToTheCamera) {
    camera.follow = target.GetTransform();
    camera.followOffset = Vec3(0, 4, -6);
    auto& lock = cameraObject.AddComponent<LockPositionCamera>();
    lock.lockY = true;
    lock.yPosition = 2.5f;
    // For the target at (3, 10, 20) the offset alone would give (3, 14, 14). The lock replaces
    // just the height, so (3, 2.5, 14) is expected.
    for (const Vec3& p : {Vec3(0, 0, 0), Vec3(3, 10, 20), Vec3(-2, -5, 40)}) {
        target.GetTransform().SetPosition(p);
        engine.Step(1 / 60.0f);
        const Vec3 shown = cameraObject.GetTransform().Position();
        EXPECT_FLOAT_EQ(shown.x, p.x);
        EXPECT_FLOAT_EQ(shown.y, 2.5f);
        EXPECT_FLOAT_EQ(shown.z, p.z - 6);
    }
}

TEST_F(CameraHooksTest, LockRotationPinsTheLockedAngleAfterTheAim) {
    camera.lookAt = target.GetTransform();
    auto& lock = cameraObject.AddComponent<LockRotationCamera>();
    lock.lockX = true;
    lock.xRotation = 10.0f;
    // Seen from the origin, the aim alone gives a yaw of atan2(5, 5) = 45 degrees and a pitch of
    // about 35.3. The lock must replace the pitch with 10 and leave the yaw.
    target.GetTransform().SetPosition(Vec3(5, -5, 5));  // would pitch down and turn right
    engine.Step(1 / 60.0f);
    const Vec3 euler = cameraObject.GetTransform().EulerAngles();
    EXPECT_NEAR(euler.x, 10.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 45.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
}

TEST_F(CameraHooksTest, LookAtCameraFacesTheMainCameraOrTurnsItsBack) {
    engine::SceneObject& main = scene.CreateObject("main");
    main.GetTransform().SetPosition(Vec3(0, 0, -10));
    main.AddComponent<engine::Camera>();
    for (bool opposite : {false, true}) {
        engine::SceneObject& sign = scene.CreateObject("sign");
        // Same height and depth as the main camera and 10 to its right, so facing it means looking
        // along -X.
        sign.GetTransform().SetPosition(Vec3(10, 0, -10));
        sign.AddComponent<LookAtCamera>().isOpposite = opposite;
        engine.Step(0.02f);
        const Vec3 expected = opposite ? Vec3(1, 0, 0) : Vec3(-1, 0, 0);
        EXPECT_NEAR(glm::distance(sign.GetTransform().Forward(), expected), 0.0f, 1e-4f) << opposite;
    }
}

}  // namespace
}  // namespace Ostrel::HyperCasualGame
