// Virtual cameras and the brain: the pipeline, its hooks, priorities and blends.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraExtension.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

// A tenth of a second, so a blend of one second advances by a tenth with each step, and the
// expected positions below can be counted in frames.
constexpr float Frame = 0.1f;

// Records the stages it hears and leaves a mark: it sets the height to 7 at Body, so a y of 7 in a
// later pose proves that the hook ran and that its change to the state was kept.
class StageRecorder : public CameraExtension {
public:
    void PostPipelineStage(VirtualCamera&, CameraStage stage, CameraState& state, float deltaTime) override {
        stages.push_back(stage);
        if (stage == CameraStage::Body) state.rawPosition.y = 7.0f;
        seenDelta = deltaTime;
    }
    std::vector<CameraStage> stages;
    float seenDelta = 0;
};

class CameraBrainTest : public ::testing::Test {
protected:
    CameraBrainTest() {
        SceneObject& main = scene.CreateObject("main");
        main.AddComponent<Camera>();
        brain = &main.AddComponent<CameraBrain>();
    }

    // The priority is set before any frame is stepped, so the brain's first choice already sees
    // it. Without a follow target the camera stays at the given position.
    VirtualCamera& Virtual(const char* name, const Vec3& position, int priority) {
        SceneObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        VirtualCamera& camera = object.AddComponent<VirtualCamera>();
        camera.priority = priority;
        return camera;
    }
    // The brain shares its object with the real camera, so this is the pose of the picture, blend
    // and offset included, as opposed to that of any one virtual camera.
    Vec3 Shown() const { return brain->GetTransform().Position(); }

    // Must stay above `scene`, which is bound to a reference taken from it during construction.
    Engine engine;
    Scene& scene = engine.GetScene();
    CameraBrain* brain = nullptr;
};

// Throws at Body only, so one frame yields exactly one failure.
class FailingHook : public CameraExtension {
public:
    void PostPipelineStage(VirtualCamera&, CameraStage stage, CameraState&, float) override {
        if (stage == CameraStage::Body) throw std::runtime_error("hook");
    }
};

TEST_F(CameraBrainTest, AHookThatThrowsIsLoggedOnceAndThePipelineAndTheOtherHooksGoOn) {
    testing_support::LogCapture log;
    VirtualCamera& camera = Virtual("cam", Vec3(0, 3, 0), 10);
    camera.GetSceneObject().AddComponent<FailingHook>();
    // Added after the failing hook on purpose: it has to be heard at Body after the other one has
    // thrown, and at the three later stages.
    auto& after = camera.GetSceneObject().AddComponent<StageRecorder>();
    engine.Step(Frame);
    EXPECT_EQ(after.stages, (std::vector<CameraStage>{CameraStage::Body, CameraStage::Aim, CameraStage::Noise,
                                                      CameraStage::Finalize}));
    EXPECT_EQ(Shown(), Vec3(0, 7, 0)) << "the brain still shows the camera, moved by the later hook";
    // The message is matched whole, including the class's name with its namespaces, so renaming or
    // moving FailingHook changes the expected text.
    EXPECT_EQ(log.errors, (std::vector<std::string>{"callback failed: PostPipelineStage of cam (engine::(anonymous "
                                                    "namespace)::FailingHook) threw std::runtime_error: hook"}));
    EXPECT_EQ(engine.FaultCount(), 1);
}

TEST_F(CameraBrainTest, FollowAndLookAtTargetsWithOffsets) {
    SceneObject& target = scene.CreateObject("target");
    target.GetTransform().SetPosition(Vec3(0, 0, 10));
    VirtualCamera& camera = Virtual("cam", Vec3(0.0f), 10);
    camera.follow = &target.GetTransform();
    camera.followOffset = Vec3(0, 2, -5);
    camera.lookAt = &target.GetTransform();
    // No damping is set, so one frame is enough: the target at (0, 0, 10) plus the offset (0, 2,
    // -5) gives (0, 2, 5), and looking back at the target from there gives the direction (0, -2,
    // 5).
    engine.Step(Frame);
    EXPECT_NEAR(glm::distance(camera.GetTransform().Position(), Vec3(0, 2, 5)), 0.0f, 1e-5f);
    const Vec3 forward = camera.GetTransform().Forward();
    EXPECT_NEAR(glm::distance(forward, glm::normalize(Vec3(0, -2, 5))), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(Shown(), Vec3(0, 2, 5)), 0.0f, 1e-5f);
}

TEST_F(CameraBrainTest, DampingLagsBehindAMovingTarget) {
    SceneObject& target = scene.CreateObject("target");
    VirtualCamera& camera = Virtual("cam", Vec3(0.0f), 10);
    camera.follow = &target.GetTransform();
    camera.followDamping = 0.5f;
    // This frame settles the camera on the target at the origin. Without it the jump to 10 would
    // fall in the camera's first frame, which places it on the target without easing.
    engine.Step(Frame);
    target.GetTransform().SetPosition(Vec3(10, 0, 0));
    engine.Step(Frame);
    const float x = camera.GetTransform().Position().x;
    EXPECT_GT(x, 0.0f);
    EXPECT_LT(x, 10.0f);
}

TEST_F(CameraBrainTest, HooksRunAfterEveryStageWithTheWritableStateAndFrameTime) {
    VirtualCamera& camera = Virtual("cam", Vec3(1, 0, 0), 10);
    auto& recorder = camera.GetSceneObject().AddComponent<StageRecorder>();
    engine.Step(Frame);
    EXPECT_EQ(recorder.stages, (std::vector<CameraStage>{CameraStage::Body, CameraStage::Aim, CameraStage::Noise,
                                                          CameraStage::Finalize}));
    EXPECT_FLOAT_EQ(recorder.seenDelta, Frame);
    // The x of 1 is the camera's own and the y of 7 is the recorder's, so the changed state
    // reached the virtual camera's transform and not just the picture.
    EXPECT_EQ(camera.GetTransform().Position(), Vec3(1, 7, 0));
    recorder.SetEnabled(false);
    recorder.stages.clear();
    engine.Step(Frame);
    EXPECT_TRUE(recorder.stages.empty());
}

// A camera lists its object's hooks once and keeps the list: hooks that come, go or come
// back later must still be heard.
TEST_F(CameraBrainTest, HooksAddedRemovedOrReenabledAfterTheFirstFrameAreHeard) {
    VirtualCamera& camera = Virtual("cam", Vec3(1, 0, 0), 10);
    SceneObject& object = camera.GetSceneObject();
    // Run with no hooks at all, so the camera has already made its list, an empty one, when the
    // first recorder comes.
    engine.Step(Frame);
    auto& first = object.AddComponent<StageRecorder>();
    engine.Step(Frame);
    EXPECT_EQ(first.stages.size(), 4u) << "a hook added after the camera's first frame";

    auto& second = object.AddComponent<StageRecorder>();
    first.SetEnabled(false);
    // A frame with the first hook off, so that enabling it again is a real return and not a change
    // undone before the camera could notice it.
    engine.Step(Frame);
    first.SetEnabled(true);
    // Both records are emptied so that the counts of 4 cover one frame: Body, Aim, Noise and
    // Finalize.
    first.stages.clear();
    second.stages.clear();
    engine.Step(Frame);
    EXPECT_EQ(first.stages.size(), 4u) << "a hook enabled again";
    EXPECT_EQ(second.stages.size(), 4u);

    scene.Destroy(first);
    // One frame passes with the hook gone before the second record is emptied, so the count below
    // is that of a later, settled frame.
    engine.Step(Frame);
    second.stages.clear();
    engine.Step(Frame);
    EXPECT_EQ(second.stages.size(), 4u) << "the hook after a destroyed one";
}

TEST_F(CameraBrainTest, HookThatDisablesAnotherCameraSkipsItAndKeepsTheRest) {
    struct Disabler : CameraExtension {
        // Null until the test sets it, and the hook does nothing while it is.
        VirtualCamera* victim = nullptr;
        void PostPipelineStage(VirtualCamera&, CameraStage stage, CameraState&, float) override {
            if (stage == CameraStage::Body && victim) victim->SetEnabled(false);
        }
    };
    SceneObject& target = scene.CreateObject("target");
    target.GetTransform().SetPosition(Vec3(3, 0, 0));
    VirtualCamera& a = Virtual("a", Vec3(0.0f), 1);
    VirtualCamera& b = Virtual("b", Vec3(0.0f), 2);
    VirtualCamera& c = Virtual("c", Vec3(0.0f), 3);
    b.follow = c.follow = &target.GetTransform();
    // The camera c is shown, having the highest priority; a and b would not run their pipelines
    // without this, and then neither the hook nor the skipping would be tested.
    for (VirtualCamera* camera : {&a, &b}) camera->standbyUpdate = StandbyUpdate::Always;
    a.GetSceneObject().AddComponent<Disabler>().victim = &b;
    engine.Step(Frame);
    // Relies on a being updated before b: its hook disables b while b's turn is still to come in
    // the same frame, so b stays at the origin although it follows a target at x 3. The camera
    // after it still moves.
    EXPECT_EQ(b.GetTransform().Position(), Vec3(0.0f));
    EXPECT_EQ(c.GetTransform().Position(), Vec3(3, 0, 0));
}

// Only what the picture shows is computed: the shown camera, and one that asks to run on
// standby. The rest keep their last pose.
TEST_F(CameraBrainTest, OnlyTheShownCameraRunsItsPipelineUnlessOneRunsOnStandby) {
    SceneObject& target = scene.CreateObject("target");
    VirtualCamera& shown = Virtual("shown", Vec3(0.0f), 20);
    VirtualCamera& idle = Virtual("idle", Vec3(0, 0, -1), 5);
    VirtualCamera& always = Virtual("always", Vec3(0, 0, -2), 1);
    always.standbyUpdate = StandbyUpdate::Always;
    for (VirtualCamera* camera : {&shown, &idle, &always}) camera->follow = &target.GetTransform();
    auto& shownHook = shown.GetSceneObject().AddComponent<StageRecorder>();
    auto& idleHook = idle.GetSceneObject().AddComponent<StageRecorder>();
    // The target moves before the first step, so a camera still at its starting position has not
    // run at all. The three start at different z to tell their poses apart.
    target.GetTransform().SetPosition(Vec3(3, 0, 0));
    engine.Step(Frame);
    EXPECT_EQ(shownHook.stages.size(), 4u);
    EXPECT_TRUE(idleHook.stages.empty()) << "a camera on standby runs no hooks";
    EXPECT_EQ(idle.GetTransform().Position(), Vec3(0, 0, -1));
    EXPECT_EQ(always.GetTransform().Position(), Vec3(3, 0, 0));
    // The x of 3 comes from following the target, the y of 7 from the recorder on the shown
    // camera.
    EXPECT_EQ(Shown(), Vec3(3, 7, 0));
}

TEST_F(CameraBrainTest, TheCameraABlendGoesToKeepsFollowingItsTarget) {
    SceneObject& target = scene.CreateObject("target");
    Virtual("from", Vec3(0.0f), 10);
    VirtualCamera& to = Virtual("to", Vec3(0.0f), 5);
    to.follow = &target.GetTransform();
    brain->defaultBlend = {CameraBlendStyle::Linear, 1.0f};
    // Shows "from" first; the priority raised afterwards then starts a blend, where the first
    // camera of all would be a cut.
    engine.Step(Frame);
    to.priority = 20;
    // Frame 0 starts the blend at weight 0 and frame 10 ends it at 1. The target moves each time,
    // so at frame 5 it stands at 15 and the picture at 7.5, halfway from the origin to where the
    // target is now, not to where it was when the blend began.
    for (int frame = 0; frame <= 10; ++frame) {
        target.GetTransform().SetPosition(Vec3(10.0f + static_cast<float>(frame), 0, 0));
        engine.Step(Frame);
        EXPECT_NEAR(Shown().x, (10.0f + static_cast<float>(frame)) * static_cast<float>(frame) / 10.0f, 1e-4f)
            << "frame " << frame << " of the blend";
    }
}

TEST_F(CameraBrainTest, ACameraBackFromStandbyStartsAfreshInsteadOfEasingFromItsOldPose) {
    SceneObject& target = scene.CreateObject("target");
    VirtualCamera& other = Virtual("other", Vec3(0.0f), 10);
    VirtualCamera& damped = Virtual("damped", Vec3(0.0f), 20);
    damped.follow = &target.GetTransform();
    damped.followDamping = 0.5f;
    // With a cut the picture is the shown camera's own pose, so the positions below measure the
    // damping and no blend.
    brain->defaultBlend = {CameraBlendStyle::Cut, 0.0f};
    engine.Step(Frame);
    // Puts the damped camera on standby while its last pose is still the origin, before the target
    // moves away.
    other.priority = 30;
    engine.Step(Frame);
    target.GetTransform().SetPosition(Vec3(10, 0, 0));
    engine.Step(Frame);
    EXPECT_EQ(damped.GetTransform().Position(), Vec3(0.0f)) << "on standby";

    damped.priority = 40;
    engine.Step(Frame);
    // Exactly 10 after a single frame: easing from the old pose at the origin would have left it
    // somewhere short of that.
    EXPECT_EQ(Shown(), Vec3(10, 0, 0));
    target.GetTransform().SetPosition(Vec3(20, 0, 0));
    engine.Step(Frame);
    EXPECT_GT(Shown().x, 10.0f);
    EXPECT_LT(Shown().x, 20.0f) << "shown again, it eases as before";
}

TEST_F(CameraBrainTest, ShowsTheActiveCameraOfHighestPriorityAndTheLastEnabledOnATie) {
    Virtual("low", Vec3(1, 0, 0), 5);
    VirtualCamera& high = Virtual("high", Vec3(2, 0, 0), 20);
    brain->defaultBlend = {CameraBlendStyle::Cut, 0.0f};
    engine.Step(Frame);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &high);
    EXPECT_EQ(Shown(), Vec3(2, 0, 0));

    // Same priority as "high" but enabled later, so it takes over.
    VirtualCamera& tie = Virtual("tie", Vec3(3, 0, 0), 20);
    engine.Step(Frame);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &tie);
    // Two ways out of the choice are tried at once, an inactive object and a disabled component;
    // with both cameras gone, "low" is the one left.
    tie.GetSceneObject().SetActive(false);
    high.SetEnabled(false);
    engine.Step(Frame);
    EXPECT_EQ(Shown(), Vec3(1, 0, 0));
}

TEST_F(CameraBrainTest, FirstCameraIsACutAndAChangeBlendsFromTheShownPose) {
    VirtualCamera& a = Virtual("a", Vec3(0.0f), 10);
    VirtualCamera& b = Virtual("b", Vec3(10, 0, 0), 5);
    brain->defaultBlend = {CameraBlendStyle::Linear, 1.0f};
    engine.Step(Frame);
    EXPECT_EQ(Shown(), Vec3(0.0f));
    EXPECT_FALSE(brain->IsBlending());

    b.priority = 20;
    engine.Step(Frame);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_EQ(Shown(), Vec3(0.0f));  // the blend starts where the view was
    // The blend in progress keeps the definition it started with.
    brain->defaultBlend = {CameraBlendStyle::Cut, 0.0f};
    // The frame that started the blend counted as weight 0, so five more make a half, 5 of the 10
    // units, and the next five reach the end.
    for (int i = 1; i <= 5; ++i) engine.Step(Frame);
    EXPECT_NEAR(Shown().x, 5.0f, 1e-3f);
    for (int i = 1; i <= 5; ++i) engine.Step(Frame);
    EXPECT_NEAR(Shown().x, 10.0f, 1e-4f);
    EXPECT_FALSE(brain->IsBlending());

    // Now a cut is in force.
    a.priority = 30;
    // One frame suffices to go from x 10 back to 0, which shows that the definition changed during
    // the blend holds for the next change.
    engine.Step(Frame);
    EXPECT_EQ(Shown(), Vec3(0.0f));
}

TEST_F(CameraBrainTest, AnOffsetMovesThePictureButNotWhereABlendStarts) {
    Virtual("a", Vec3(0.0f), 10);
    VirtualCamera& b = Virtual("b", Vec3(10, 0, 0), 5);
    brain->defaultBlend = {CameraBlendStyle::Linear, 1.0f};
    brain->offset = Vec3(0, 1, 0);
    engine.Step(Frame);
    EXPECT_EQ(Shown(), Vec3(0, 1, 0));
    EXPECT_EQ(b.GetTransform().Position(), Vec3(10, 0, 0));  // the virtual cameras never see it

    b.priority = 20;
    brain->offset = Vec3(0, 0, 2);
    // The first of these five frames only starts the blend, so its weight after them is 0.4.
    for (int i = 1; i <= 5; ++i) engine.Step(Frame);
    // Four tenths of the way from the start without its offset, plus the offset of now.
    EXPECT_NEAR(Shown().x, 4.0f, 1e-3f);
    // The old offset had raised the picture to y 1. Had the blend started from that height, 0.6 of
    // it would remain here.
    EXPECT_NEAR(Shown().y, 0.0f, 1e-5f);
    EXPECT_NEAR(Shown().z, 2.0f, 1e-5f);
    brain->offset = Vec3(0.0f);
    // The blend's eleventh frame is the one with weight 1, five having gone before; with the
    // offset cleared, the picture lies exactly on b.
    for (int i = 1; i <= 6; ++i) engine.Step(Frame);
    EXPECT_EQ(Shown(), Vec3(10, 0, 0));
}

TEST_F(CameraBrainTest, EaseInOutStartsAndEndsSlowly) {
    Virtual("a", Vec3(0.0f), 10);
    VirtualCamera& b = Virtual("b", Vec3(10, 0, 0), 5);
    brain->defaultBlend = {CameraBlendStyle::EaseInOut, 1.0f};
    engine.Step(Frame);
    b.priority = 20;
    // Two frames, for weights of 0 and 0.1: the first only starts the blend and would show no
    // difference between the styles.
    engine.Step(Frame);
    engine.Step(Frame);
    EXPECT_LT(Shown().x, 1.0f);  // a linear blend would be at 1
    // Brings the blend to half its time, where the eased curve meets the linear one at 5.
    for (int i = 0; i < 4; ++i) engine.Step(Frame);
    EXPECT_NEAR(Shown().x, 5.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
