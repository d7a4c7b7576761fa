// The animator: named states, and events that reach the object's components.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

// Checks how an animator moves through its states and hands their events to the components beside
// it. The fixture puts an Animator and an EventProbe on one object, tests start a state with Play,
// Frames steps the engine, and the probe lists the events in the order they came. Times are mostly
// multiples of 0.125 s, which floating point holds exactly, so they can be compared with plain
// equality.
class EventProbe : public Component {
public:
    void OnAnimationEvent(std::string_view function) override { calls.emplace_back(function); }
    std::vector<std::string> calls;
};

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        SceneObject& object = engine.GetScene().CreateObject("lump");
        animator = &object.AddComponent<Animator>();
        probe = &object.AddComponent<EventProbe>();
        // A state is given as name, length in seconds, whether it loops, and its events with their
        // times. Ice runs once for 1 s, while Water repeats every 0.5 s.
        animator->AddState({"Ice", 1.0f, false, {{0.5f, "Crack"}}});
        animator->AddState({"Water", 0.5f, true, {{0.0f, "Start"}, {0.375f, "EventCall"}}});
    }
    void Frames(int n, float dt = 0.125f) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }

    Engine engine;
    Animator* animator = nullptr;
    EventProbe* probe = nullptr;
};

using Calls = std::vector<std::string>;

TEST_F(AnimatorTest, PlayRecordsTheStateAndReplayingItKeepsItGoing) {
    EXPECT_EQ(animator->CurrentState(), "");
    animator->Play("Ice");
    // Three frames of 0.125 s give 0.375 s. Playing Ice again must leave that time alone, while a
    // switch to Water starts from 0.
    Frames(3);
    EXPECT_EQ(animator->CurrentState(), "Ice");
    EXPECT_EQ(animator->StateTime(), 0.375f);
    animator->Play("Ice");
    EXPECT_EQ(animator->StateTime(), 0.375f);
    animator->Play("Water");
    EXPECT_EQ(animator->CurrentState(), "Water");
    EXPECT_EQ(animator->StateTime(), 0.0f);
}

TEST_F(AnimatorTest, UnknownStateLogsAnErrorAndChangesNothing) {
    std::vector<std::string> errors;
    ScopedLogSink sink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    animator->Play("Ice");
    animator->Play("Steam");
    EXPECT_EQ(animator->CurrentState(), "Ice");
    ASSERT_EQ(errors.size(), 1u);
    // The message has to name both the unknown state and the object, so the faulty call can be
    // found.
    EXPECT_NE(errors[0].find("Steam"), std::string::npos);
    EXPECT_NE(errors[0].find("lump"), std::string::npos);
}

TEST_F(AnimatorTest, OneShotStateFiresItsEventOnceAndHoldsItsEnd) {
    animator->Play("Ice");
    // Reaches 0.375 s, just short of the event at 0.5 s.
    Frames(3);
    EXPECT_TRUE(probe->calls.empty());
    // The frames now add up to 2.875 s, well past the length of 1 s. The time stays at the end and
    // the event does not come again.
    Frames(20);
    EXPECT_EQ(probe->calls, (Calls{"Crack"}));
    EXPECT_FLOAT_EQ(animator->StateTime(), 1.0f);
}

TEST_F(AnimatorTest, LoopingStateFiresEachEventOncePerPass) {
    animator->Play("Water");
    Frames(8);  // two passes of 0.5 s
    // Eight frames make 1.0 s. Start fires at 0, 0.5 and 1.0 s, the last one opening the third
    // pass, and EventCall at 0.375 and 0.875 s.
    EXPECT_EQ(probe->calls, (Calls{"Start", "EventCall", "Start", "EventCall", "Start"}));
    probe->calls.clear();
    Frames(1, 1.5f);  // a long frame covers three passes
    // The frame runs from 1.0 to 2.5 s. The Start at 1.0 s has already fired, so the list begins
    // with EventCall at 1.375 s and ends with Start at 2.5 s.
    EXPECT_EQ(probe->calls, (Calls{"EventCall", "Start", "EventCall", "Start", "EventCall", "Start"}));
}

TEST_F(AnimatorTest, FireEventReachesEveryComponentOfTheObject) {
    auto& second = animator->GetSceneObject().AddComponent<EventProbe>();
    animator->FireEvent("EventCall");
    EXPECT_EQ(probe->calls, (Calls{"EventCall"}));
    EXPECT_EQ(second.calls, (Calls{"EventCall"}));
}

class FailingEventHandler : public Component {
public:
    void OnAnimationEvent(std::string_view) override { throw std::runtime_error("no such operation"); }
};

TEST_F(AnimatorTest, AnEventHandlerThatThrowsIsLoggedOnceAndTheOthersStillHearIt) {
    testing_support::LogCapture log;
    SceneObject& object = animator->GetSceneObject();
    // Added between the two probes, so the test covers a handler that runs before the failing one
    // and one that runs after it.
    object.AddComponent<FailingEventHandler>();
    auto& after = object.AddComponent<EventProbe>();
    animator->FireEvent("EventCall");
    EXPECT_EQ(probe->calls, (Calls{"EventCall"}));
    EXPECT_EQ(after.calls, (Calls{"EventCall"}));
    EXPECT_EQ(log.errors, (Calls{"callback failed: OnAnimationEvent of lump (engine::(anonymous namespace)::"
                                 "FailingEventHandler) threw std::runtime_error: no such operation"}));
    // The exception is contained and counted by the engine instead of leaving FireEvent.
    EXPECT_EQ(engine.FaultCount(), 1);
}

TEST_F(AnimatorTest, ShowsOnlyTheChildNamedLikeTheCurrentState) {
    Scene& scene = engine.GetScene();
    SceneObject& body = scene.CreateObject("body");
    // The children are named exactly like the states, as the name is what links them.
    SceneObject& ice = scene.CreateObject("Ice", &body.GetTransform());
    SceneObject& water = scene.CreateObject("Water", &body.GetTransform());
    animator->Play("Water");
    // Set after Play, so the next frame has to apply the state already running. Later on, Play
    // switches the children at once, without a frame.
    animator->showStateChildrenOf = body.GetTransform();
    engine.Step(0.125f);
    EXPECT_FALSE(ice.ActiveSelf());
    EXPECT_TRUE(water.ActiveSelf());
    animator->Play("Ice");
    EXPECT_TRUE(ice.ActiveSelf());
    EXPECT_FALSE(water.ActiveSelf());
}

}  // namespace
}  // namespace engine
