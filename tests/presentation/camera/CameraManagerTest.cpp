// The camera director over the real camera system and deferred calls.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "presentation/camera/CameraManager.h"
#include "support/LogCapture.h"

namespace Ostrel::HyperCasualGame {
namespace {

using engine::CameraBlendDefinition;
using engine::CameraBlendStyle;
using engine::Vec3;
using engine::VirtualCamera;

// Drives the camera director through startup, switches and resets, and checks the live camera, the
// priorities, the copied pose and the brain's blend. A switch has two halves: at once the
// placeholder goes live by a cut, and one frame later the target takes over under the same
// priority number while the scene's blend returns. The counter in ActivePriority ties them
// together: startup uses start + 1 and an accepted switch adds one. Apart from the first test,
// which looks at the state before it, the tests step one frame first so that the startup switch is
// finished.
constexpr float Frame = 1.0f / 60.0f;
constexpr int Inactive = CameraManager::InactivePriority;

// Where a camera stands and where it looks, in world space; equal up to the rounding of a
// pose passed through a parent's space.
struct Pose {
    Vec3 position;
    engine::Quat rotation;
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    bool operator==(const Pose& other) const {
        return glm::distance(position, other.position) < 1e-4f &&
               std::abs(glm::dot(rotation, other.rotation)) > 1.0f - 1e-6f;
    }
    // GoogleTest finds this friend by argument lookup and uses it in failure messages, where Euler
    // angles read more easily than quaternion parts.
    friend void PrintTo(const Pose& pose, std::ostream* os) {
        const Vec3 euler = engine::math::ToEuler(pose.rotation);
        *os << "at (" << pose.position.x << ", " << pose.position.y << ", " << pose.position.z << ") turned ("
            << euler.x << ", " << euler.y << ", " << euler.z << ")";
    }
};

Pose PoseOf(const VirtualCamera& camera) {
    return {camera.GetTransform().Position(), camera.GetTransform().Rotation()};
}

// Runs an action from inside a frame (the components' frame stage), once.
class InFrame : public engine::Component {
public:
    std::function<void()> action;
    void OnFrame(float) override {
        // The action is moved out before it is called, so the component stays in the scene but
        // does nothing in later frames.
        if (action) std::exchange(action, {})();
    }
};

class CameraManagerTest : public ::testing::Test {
protected:
    CameraManagerTest() {
        scene.Build([&] {
            engine::SceneObject& main = scene.CreateObject("Main Camera");
            main.AddComponent<engine::Camera>();
            brain = &main.AddComponent<engine::CameraBrain>();
            // Set before the director starts, because the director puts a cut in its place during
            // a switch and must hand exactly this value back.
            brain->defaultBlend = SceneBlend;
            // Each looks its own way, so that a pose copied only in part shows.
            defaultCamera = &Virtual("Default", Vec3(0, 5, -10), Vec3(20, 0, 0));
            player = &Virtual("Player", Vec3(0, 3, -6), Vec3(10, 15, 0));
            goal = &Virtual("Goal", Vec3(4, 2, 20), Vec3(5, 200, 3));
            engine::SceneObject& directorObject = scene.CreateObject("CameraManager");
            director = &directorObject.AddComponent<CameraManager>();
            director->defaultCameraName = "Default";
        });
    }

    VirtualCamera& Virtual(const char* name, const Vec3& position, const Vec3& eulerDegrees = Vec3(0.0f)) {
        engine::SceneObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetRotation(engine::math::FromEuler(eulerDegrees));
        auto& camera = object.AddComponent<VirtualCamera>();
        // A starting value that the director is expected to overwrite: the first test finds
        // Inactive here, or the counter's value on the live camera.
        camera.priority = 7;
        return camera;
    }
    // Looks the object up by name, since the fixture does not create it; null means that the
    // director has not made one.
    VirtualCamera* PlaceHolder() const {
        engine::SceneObject* object = scene.FindObject("PlaceHolderCamera");
        return object ? object->GetComponent<VirtualCamera>() : nullptr;
    }
    // The action runs inside the step, so a second half that it defers is still pending when this
    // returns. That lets a test look at the frame of the cut itself.
    void RunInFrame(std::function<void()> action) {
        scene.CreateObject("driver").AddComponent<InFrame>().action = std::move(action);
        engine.Step(Frame);
    }

    static constexpr CameraBlendDefinition SceneBlend{CameraBlendStyle::EaseInOut, 1.0f};
    // The counter's value when an engine starts; it only grows while the engine runs.
    static constexpr int start = 200000;
    // Must precede the scene reference, which is initialised from it. The pointers below are null
    // until the constructor body fills them.
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    engine::CameraBrain* brain = nullptr;
    VirtualCamera* defaultCamera = nullptr;
    VirtualCamera* player = nullptr;
    VirtualCamera* goal = nullptr;
    CameraManager* director = nullptr;
};

TEST_F(CameraManagerTest, FirstFrameShowsThePlaceholderThenTheDefaultCameraAtTheSamePriority) {
    VirtualCamera* placeHolder = PlaceHolder();
    ASSERT_NE(placeHolder, nullptr);
    EXPECT_EQ(&placeHolder->GetTransform().Parent()->GetSceneObject(), &director->GetSceneObject());
    EXPECT_EQ(director->CurrentVirtualCamera(), placeHolder);
    // The startup switch takes the first number, and the default camera gets the same one after
    // the step, which is why the counter still reads start + 1 at the end.
    EXPECT_EQ(placeHolder->priority, start + 1);
    EXPECT_EQ(PoseOf(*placeHolder), PoseOf(*defaultCamera));
    EXPECT_EQ(brain->defaultBlend.style, CameraBlendStyle::Cut);
    for (VirtualCamera* camera : {defaultCamera, player, goal}) EXPECT_EQ(camera->priority, Inactive);

    engine.Step(Frame);
    EXPECT_EQ(director->CurrentVirtualCamera(), defaultCamera);
    EXPECT_EQ(defaultCamera->priority, start + 1);
    for (VirtualCamera* camera : {placeHolder, player, goal}) EXPECT_EQ(camera->priority, Inactive);
    EXPECT_EQ(brain->defaultBlend, SceneBlend);
    EXPECT_EQ(brain->ActiveVirtualCamera(), defaultCamera);
    EXPECT_EQ(CameraManager::ActivePriority, start + 1);
}

TEST_F(CameraManagerTest, ResetToTheCurrentIdleCameraChangesNothing) {
    engine.Step(Frame);
    // The default camera is already live and no switch is pending, so the request must not use up
    // a number or bring in the placeholder's cut.
    director->ResetCamera();
    EXPECT_EQ(CameraManager::ActivePriority, start + 1);
    EXPECT_EQ(director->CurrentVirtualCamera(), defaultCamera);
    EXPECT_EQ(brain->defaultBlend, SceneBlend);
}

TEST_F(CameraManagerTest, SwitchStartsFromAStillCopyOfTheOutgoingPoseAndBlendsOneFrameLater) {
    engine.Step(Frame);
    // Called from within a frame so that the brain shows the cut before the deferred half runs.
    // Called between steps, both halves could pass within one step and the cut would go unseen.
    RunInFrame([&] { director->Switch("Player"); });
    // This frame: a cut to the placeholder, posed like the default camera.
    EXPECT_EQ(brain->ActiveVirtualCamera(), PlaceHolder());
    EXPECT_EQ(PoseOf(*PlaceHolder()), PoseOf(*defaultCamera));
    EXPECT_EQ(defaultCamera->priority, Inactive);
    EXPECT_FALSE(brain->IsBlending());

    engine.Step(Frame);
    EXPECT_EQ(brain->ActiveVirtualCamera(), player);
    // Startup took start + 1, and both halves of this switch share start + 2.
    EXPECT_EQ(player->priority, start + 2);
    EXPECT_EQ(PlaceHolder()->priority, Inactive);
    EXPECT_TRUE(brain->IsBlending());
}

TEST_F(CameraManagerTest, SameTargetTwiceInOneFrameRunsTwoSwitches) {
    engine.Step(Frame);
    director->Switch("Player");
    EXPECT_EQ(director->CurrentVirtualCamera(), PlaceHolder());
    // The placeholder is live at this point, not the player, so the request is not treated as one
    // for the current camera. It completes the first switch and begins another: 1 for startup plus
    // 2 switches gives start + 3.
    director->Switch("Player");
    EXPECT_EQ(CameraManager::ActivePriority, start + 3);
    engine.Step(Frame);
    EXPECT_EQ(director->CurrentVirtualCamera(), player);
    EXPECT_EQ(player->priority, start + 3);
    EXPECT_EQ(PlaceHolder()->priority, Inactive);
    EXPECT_EQ(brain->defaultBlend, SceneBlend);
}

TEST_F(CameraManagerTest, ASwitchCompletesThePendingOneSoABlendsToBOneFrameLater) {
    engine.Step(Frame);
    RunInFrame([&] {
        director->Switch("Player");
        director->Switch("Goal");
        // The first switch's second step ran at once; the second started from the live
        // placeholder, so the still copy of the default camera's pose stays.
        EXPECT_EQ(PoseOf(*PlaceHolder()), PoseOf(*defaultCamera));
        EXPECT_EQ(director->CurrentVirtualCamera(), player);
        EXPECT_EQ(player->priority, start + 2);
        EXPECT_EQ(PlaceHolder()->priority, Inactive);
        EXPECT_EQ(brain->defaultBlend, SceneBlend);
    });
    EXPECT_EQ(brain->ActiveVirtualCamera(), player);

    engine.Step(Frame);
    EXPECT_EQ(brain->ActiveVirtualCamera(), goal);
    EXPECT_EQ(goal->priority, start + 3);
    // The player keeps its number instead of going back to Inactive, because the second switch
    // started from the placeholder. The goal still wins, as start + 3 outranks start + 2.
    EXPECT_EQ(player->priority, start + 2);
    EXPECT_EQ(brain->defaultBlend, SceneBlend);
    EXPECT_TRUE(brain->IsBlending());
}

TEST_F(CameraManagerTest, UnknownNameLogsAnErrorAndKeepsTheLiveCamera) {
    engine.Step(Frame);
    testing_support::LogCapture log;
    director->Switch("player");  // names are case-sensitive
    EXPECT_EQ(log.errors, (std::vector<std::string>{"playerが見つかりません"}));
    EXPECT_EQ(director->CurrentVirtualCamera(), defaultCamera);
    EXPECT_EQ(defaultCamera->priority, start + 1);
    // A failed lookup must leave the counter alone as well as the live camera.
    EXPECT_EQ(CameraManager::ActivePriority, start + 1);
    engine.Step(Frame);
    EXPECT_EQ(brain->ActiveVirtualCamera(), defaultCamera);
}

TEST_F(CameraManagerTest, CameraOutsideTheCollectedSetTakesPartWhenPassedByReference) {
    engine.Step(Frame);
    // Created after the director gathered its cameras, so the name is unknown to it although the
    // object is in the scene.
    VirtualCamera& finish = Virtual("Finish", Vec3(0, 8, 40));
    testing_support::LogCapture log;
    director->Switch("Finish");
    EXPECT_EQ(log.errors.size(), 1u);
    director->Switch(&finish);
    engine.Step(Frame);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &finish);
    // Still start + 2: the failed switch by name used no number, and the one by pointer used the
    // next.
    EXPECT_EQ(finish.priority, start + 2);

    // A destroyed camera counts as none.
    scene.Destroy(goal->GetSceneObject());
    director->Switch(goal);
    EXPECT_EQ(CameraManager::ActivePriority, start + 2);
}

}  // namespace
}  // namespace Ostrel::HyperCasualGame
