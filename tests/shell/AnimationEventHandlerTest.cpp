// The animation-event relay, driven by a real animator.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "shell/AnimationEventHandler.h"

namespace Ostrel {
namespace {

class AnimationEventHandlerTest : public ::testing::Test {
protected:
    AnimationEventHandlerTest() {
        // A looping clip of half a second with two events, of which only "EventCall" may reach
        // onFinish.
        animator.AddState({"Spin", 0.5f, true, {{0.25f, "EventCall"}, {0.375f, "Other"}}});
    }
    engine::Engine engine;
    // These initialisers run in declaration order, each using the member above it, so the order
    // must stay.
    engine::SceneObject& object = engine.GetScene().CreateObject("banner");
    engine::Animator& animator = object.AddComponent<engine::Animator>();
    AnimationEventHandler& handler = object.AddComponent<AnimationEventHandler>();
};

TEST_F(AnimationEventHandlerTest, EventCallWithoutOnFinishDoesNothing) {
    handler.EventCall();
    animator.Play("Spin");
    for (int i = 0; i < 8; ++i) engine.Step(0.125f);
    SUCCEED();
}

TEST_F(AnimationEventHandlerTest, LoopingClipCallsOnFinishOncePerPassAndOnlyForEventCall) {
    int finished = 0;
    handler.onFinish = [&] { ++finished; };
    animator.Play("Spin");
    // Eight steps of 0.125 s make 1 s, two passes of the 0.5 s clip. "Other" also fires twice, so
    // a count of 4 would mean that both events were relayed.
    for (int i = 0; i < 8; ++i) engine.Step(0.125f);  // two passes
    EXPECT_EQ(finished, 2);
    handler.EventCall();
    EXPECT_EQ(finished, 3);
}

}  // namespace
}  // namespace Ostrel
