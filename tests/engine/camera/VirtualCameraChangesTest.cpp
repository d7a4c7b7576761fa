// A virtual camera keeps what repeats from frame to frame (the share a damping covers at a
// steady frame time, its aim at a target at rest, the pose of a camera that only shows
// its own placement): each change below must still reach the pose it computes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/camera/CameraExtension.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

constexpr float Frame = 0.1f;

class VirtualCameraChangesTest : public ::testing::Test {
protected:
    VirtualCamera& Virtual(const char* name, const Vec3& position, Transform* parent = nullptr) {
        SceneObject& object = scene.CreateObject(name, parent);
        object.GetTransform().SetPosition(position);
        // No brain shows them: they run on standby, side by side.
        VirtualCamera& camera = object.AddComponent<VirtualCamera>();
        camera.standbyUpdate = StandbyUpdate::Always;
        return camera;
    }

    Engine engine;
    Scene& scene = engine.GetScene();
    Transform& target = scene.CreateObject("target").GetTransform();
};

// Two cameras that differ only in a setting until a change makes it the same: from that
// frame on they must compute the very same pose.
struct Alignment {
    std::string name;
    std::function<void(VirtualCamera& camera, float value)> set;
    float before, after;
};

class DampingChangeTest : public VirtualCameraChangesTest, public ::testing::WithParamInterface<Alignment> {};

TEST_P(DampingChangeTest, ACameraWhoseDampingChangesEasesLikeOneThatHadItAllAlong) {
    const Alignment& change = GetParam();
    Transform& sight = scene.CreateObject("sight").GetTransform();
    sight.SetPosition(Vec3(0, 0, 20));
    VirtualCamera& changed = Virtual("changed", Vec3(0, 2, 0));
    VirtualCamera& steady = Virtual("steady", Vec3(0, 2, 0));
    VirtualCamera& undamped = Virtual("undamped", Vec3(0, 2, 0));
    for (VirtualCamera* camera : {&changed, &steady, &undamped}) {
        camera->follow = &target;
        camera->lookAt = &sight;
    }
    change.set(changed, change.before);
    change.set(steady, change.after);
    // At the origin, looking along +z, every damping keeps the pose to the bit: the
    // cameras agree while each one's damping has had frames to be remembered.
    for (int frame = 0; frame < 3; ++frame) engine.Step(Frame);
    ASSERT_EQ(changed.State().rawPosition, steady.State().rawPosition);
    ASSERT_EQ(changed.State().rawOrientation, steady.State().rawOrientation);

    change.set(changed, change.after);
    target.SetPosition(Vec3(4, 1, 2));
    sight.SetPosition(Vec3(-6, 3, 18));
    engine.Step(Frame);
    EXPECT_EQ(changed.State().rawPosition, steady.State().rawPosition);
    EXPECT_EQ(changed.State().rawOrientation, steady.State().rawOrientation);
    EXPECT_TRUE(steady.State().rawPosition != undamped.State().rawPosition ||
                steady.State().rawOrientation != undamped.State().rawOrientation)
        << "the damping lags behind the target";
}

INSTANTIATE_TEST_SUITE_P(
    Dampings, DampingChangeTest,
    ::testing::Values(Alignment{"Follow", [](VirtualCamera& c, float v) { c.followDamping = v; }, 0.5f, 0.2f},
                      Alignment{"LookAt", [](VirtualCamera& c, float v) { c.lookAtDamping = v; }, 0.5f, 0.2f},
                      Alignment{"FollowTurnedOn", [](VirtualCamera& c, float v) { c.followDamping = v; }, 0.0f,
                                0.3f}),
    [](const ::testing::TestParamInfo<Alignment>& change) { return change.param.name; });

// Each frame time below, after others: the share of the way a damping of 0.5 s covers.
constexpr float Frames[] = {Frame, Frame, 2.0f * Frame, Frame / 4.0f, Frame};
float Share(float frame) { return 1.0f - std::exp(-frame / 0.5f); }

TEST_F(VirtualCameraChangesTest, AChangedFrameTimeChangesTheShareAFollowDampingCovers) {
    VirtualCamera& camera = Virtual("camera", Vec3(0.0f));
    camera.follow = &target;
    camera.followDamping = 0.5f;
    engine.Step(Frame);
    for (const float frame : Frames) {
        const float before = camera.State().rawPosition.x;
        target.SetPosition(Vec3(before + 10.0f, 0, 0));
        engine.Step(frame);
        EXPECT_NEAR((camera.State().rawPosition.x - before) / 10.0f, Share(frame), 1e-4f) << "a frame of " << frame;
    }
}

TEST_F(VirtualCameraChangesTest, AChangedFrameTimeChangesTheShareALookAtDampingCovers) {
    VirtualCamera& camera = Virtual("camera", Vec3(0.0f));
    camera.lookAt = &target;
    camera.lookAtDamping = 0.5f;
    const auto yaw = [&] {
        const Vec3 forward = camera.GetTransform().Forward();
        return std::atan2(forward.x, forward.z);
    };
    target.SetPosition(Vec3(0, 0, 10));
    engine.Step(Frame);
    for (const float frame : Frames) {
        const float before = yaw();
        const float turn = glm::radians(40.0f);
        target.SetPosition(10.0f * Vec3(std::sin(before + turn), 0, std::cos(before + turn)));
        engine.Step(frame);
        EXPECT_NEAR((yaw() - before) / turn, Share(frame), 1e-3f) << "a frame of " << frame;
    }
}

TEST_F(VirtualCameraChangesTest, AnAimFollowsItsTargetAndKeepsEasingTowardsOneAtRest) {
    Transform& other = scene.CreateObject("other").GetTransform();
    other.SetPosition(Vec3(-10, 0, 0));
    target.SetPosition(Vec3(10, 0, 0));
    VirtualCamera& camera = Virtual("camera", Vec3(0.0f));
    camera.lookAt = &target;
    camera.lookAtDamping = 0.3f;
    engine.Step(Frame);
    EXPECT_NEAR(camera.GetTransform().Forward().x, 1.0f, 1e-5f);

    camera.lookAt = &other;  // the same offset, another target
    float previous = camera.GetTransform().Forward().x;
    for (int frame = 0; frame < 4; ++frame) {
        engine.Step(Frame);
        const float now = camera.GetTransform().Forward().x;
        EXPECT_LT(now, previous) << "frame " << frame << " turns further towards the new target";
        previous = now;
    }
    camera.lookAtDamping = 0.0f;
    engine.Step(Frame);
    EXPECT_NEAR(camera.GetTransform().Forward().x, -1.0f, 1e-5f);
}

// A camera with no targets shows its transform's placement however it came to change.
struct PlacementChange {
    std::string name;
    std::function<void(Transform& own, Transform& parent, Transform& other)> apply;
};

class OwnPlacementTest : public VirtualCameraChangesTest, public ::testing::WithParamInterface<PlacementChange> {};

TEST_P(OwnPlacementTest, ACameraWithoutTargetsShowsItsTransformAfterAChange) {
    Transform& parent = scene.CreateObject("parent").GetTransform();
    // Under the parent and placed before it: its world change stamp is the parent's.
    Transform& other = scene.CreateObject("other", &parent).GetTransform();
    other.SetLocalPosition(Vec3(-4, 0, 0));
    // Whole-number offsets without turns: written back, the placement comes out the same,
    // so the camera meets placements it has seen before.
    parent.SetPosition(Vec3(1, 2, 3));
    VirtualCamera& camera = Virtual("camera", Vec3(0, 1, 5), &parent);
    camera.GetTransform().SetEulerAngles(Vec3(10, 0, 0));
    for (int frame = 0; frame < 4; ++frame) engine.Step(Frame);

    const Transform& own = camera.GetTransform();
    GetParam().apply(camera.GetTransform(), parent, other);
    const Vec3 placed = own.Position();
    const Quat turned = own.Rotation();
    for (int frame = 0; frame < 2; ++frame) {
        engine.Step(Frame);
        EXPECT_NEAR(glm::distance(camera.State().rawPosition, placed), 0.0f, 1e-5f) << "frame " << frame;
        EXPECT_NEAR(std::abs(glm::dot(camera.State().rawOrientation, turned)), 1.0f, 1e-6f) << "frame " << frame;
        EXPECT_NEAR(glm::distance(own.Position(), placed), 0.0f, 1e-5f) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, OwnPlacementTest,
    ::testing::Values(
        PlacementChange{"OwnPosition", [](Transform& own, Transform&, Transform&) { own.SetPosition({5, 5, 5}); }},
        PlacementChange{"OwnRotation", [](Transform& own, Transform&, Transform&) { own.Rotate(Vec3(0, 45, 0)); }},
        PlacementChange{"ParentPosition",
                        [](Transform&, Transform& parent, Transform&) { parent.SetPosition({0, 9, 0}); }},
        PlacementChange{"ParentRotation",
                        [](Transform&, Transform& parent, Transform&) { parent.Rotate(Vec3(0, 0, 60)); }},
        PlacementChange{"Reparented",
                        [](Transform& own, Transform&, Transform& other) { own.SetParent(&other, false); }}),
    [](const ::testing::TestParamInfo<PlacementChange>& change) { return change.param.name; });

TEST_F(VirtualCameraChangesTest, AHookAddedToACameraThatWasAtRestRunsAndItsResultIsShown) {
    struct Lift : CameraExtension {
        void PostPipelineStage(VirtualCamera&, CameraStage stage, CameraState& state, float) override {
            if (stage == CameraStage::Finalize) state.rawPosition.y += 1.0f;
        }
    };
    VirtualCamera& camera = Virtual("camera", Vec3(0, 1, 0));
    engine.Step(Frame);
    engine.Step(Frame);
    camera.GetSceneObject().AddComponent<Lift>();
    engine.Step(Frame);
    EXPECT_EQ(camera.State().rawPosition, Vec3(0, 2, 0));
    engine.Step(Frame);
    EXPECT_EQ(camera.State().rawPosition, Vec3(0, 3, 0)) << "the hook lifts the pose it is given each frame";
}

TEST_F(VirtualCameraChangesTest, TheAimSeesATargetThatAHookMovedAfterTheBodyStage) {
    struct Mover : CameraExtension {
        Transform* moved = nullptr;
        void PostPipelineStage(VirtualCamera&, CameraStage stage, CameraState&, float) override {
            if (stage == CameraStage::Body) moved->SetPosition(Vec3(0, 0, -10));
        }
    };
    target.SetPosition(Vec3(0, 0, 10));
    VirtualCamera& camera = Virtual("camera", Vec3(0.0f));
    camera.follow = camera.lookAt = &target;
    camera.followOffset = Vec3(0, 0, -10);  // at the origin while the target is at +10
    camera.GetSceneObject().AddComponent<Mover>().moved = &target;
    engine.Step(Frame);
    EXPECT_EQ(camera.State().rawPosition, Vec3(0.0f)) << "the body stage read the target before the hook";
    EXPECT_NEAR(camera.GetTransform().Forward().z, -1.0f, 1e-5f) << "the aim stage reads it after";
}

}  // namespace
}  // namespace engine
