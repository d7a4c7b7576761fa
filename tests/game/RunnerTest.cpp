// Runner: forward motion while running, and the knock-back tween of its speed.
#include <gtest/gtest.h>

#include "ActorFixture.h"
#include "engine/tween/TweenRunner.h"
#include "game/behaviours/Runner.h"

namespace Ostrel::HyperCasualGame {
namespace {

// Steps the engine with a Runner on an actor and checks the distance covered and the speed behind
// it. Two clocks are at work: fixed ticks move the actor, while the frames passed to Step advance
// the tween started by KnockBack. They meet in runSpeed, which the tween writes and the motion
// follows; its undisturbed value here is 4 units per second. A tween needs a frame before it
// shows, hence the Nudge after most knock-backs.
class RunnerTest : public ActorFixture {
protected:
    RunnerTest() {
        actor = &MakeActor([&](engine::SceneObject& object) { runner = &object.AddComponent<Runner>(); });
    }
    // A frame so short that a tween that starts in it stands at its very beginning.
    void Nudge() { engine.Step(1e-5f); }

    GameActor* actor = nullptr;
    Runner* runner = nullptr;
};

TEST_F(RunnerTest, MovesForwardOnlyWhileRunning) {
    FixedTick();
    EXPECT_EQ(actor->GetTransform().Position().z, 0.0f);

    actor->GetTransform().SetPosition({0.5f, 1.0f, 0.0f});
    actor->Run();
    FixedTicks(10);
    // Ten ticks of 0.02 s at speed 4 make 0.8 units, along z alone.
    EXPECT_NEAR(actor->GetTransform().Position().z, 10 * 4.0f * 0.02f, 1e-5f);
    EXPECT_EQ(actor->GetTransform().Position().x, 0.5f);
    EXPECT_EQ(actor->GetTransform().Position().y, 1.0f);

    actor->Run();
    // Passing the goal ends the forward motion: z stands still from here on.
    ASSERT_TRUE(actor->TryGoal());
    const float atGoal = actor->GetTransform().Position().z;
    FixedTicks(5);
    EXPECT_EQ(actor->GetTransform().Position().z, atGoal);
}

// Supplies the number of ticks that really ran, since how many fit into a second of uneven frames
// is not for the test to guess.
struct TickCounter : engine::Component {
    int ticks = 0;
    void OnFixedTick(float) override { ++ticks; }
};

// The run is measured in fixed ticks, whatever the frames that carry them.
TEST_F(RunnerTest, EachFixedTickMovesOneTickOfSpeedWhateverTheFrameLength) {
    TickCounter* counter = nullptr;
    scene.Build([&] { counter = &scene.CreateObject("Ticks").AddComponent<TickCounter>(); });
    for (const float frame : {1 / 60.0f, 0.04f, 0.005f}) {
        actor->GetTransform().SetPosition(engine::Vec3(0.0f));
        actor->Run();
        counter->ticks = 0;
        Advance(1.0f, frame);
        // Without ticks the distance and its expectation would both be 0 and the check below would
        // prove nothing. A second holds about 50 ticks of 0.02 s.
        ASSERT_GT(counter->ticks, 40);
        EXPECT_NEAR(actor->GetTransform().Position().z, counter->ticks * 4.0f * 0.02f, 1e-4f)
            << "frames of " << frame;
    }
}

TEST_F(RunnerTest, KnockBackStartsBackwardsAndRegainsTheSpeedWithAnOvershoot) {
    runner->KnockBack(1.0f, 0.5f);
    Nudge();
    // The tween starts at minus the speed times the multiplier, -(4 x 0.5) = -2; the tolerance
    // covers the sliver of time in the nudge.
    EXPECT_NEAR(runner->runSpeed, -2.0f, 0.01f);
    float highest = runner->runSpeed;
    // 70 frames last about 1.17 s, past the end of the one-second tween. The peak is sampled in
    // each frame because the overshoot is gone by the end.
    for (int i = 0; i < 70; ++i) {
        engine.Step(1 / 60.0f);
        highest = std::max(highest, runner->runSpeed);
    }
    EXPECT_GT(highest, 4.0f);
    EXPECT_FLOAT_EQ(runner->runSpeed, 4.0f);
}

TEST_F(RunnerTest, SecondKnockBackSnapsBackToTheSpeedBeforeTheFirst) {
    runner->KnockBack(1.0f, 0.5f);
    Advance(0.3f);
    ASSERT_LT(runner->runSpeed, 4.0f);
    runner->KnockBack(1.0f, 0.5f);
    // The second call puts the speed back to 4 before its own tween starts. Otherwise the
    // half-recovered speed would become the one to return to.
    EXPECT_FLOAT_EQ(runner->runSpeed, 4.0f);
    Nudge();
    EXPECT_NEAR(runner->runSpeed, -2.0f, 0.01f);
    Advance(1.1f);
    EXPECT_FLOAT_EQ(runner->runSpeed, 4.0f);
}

TEST_F(RunnerTest, KnockBackWithMultiplierZeroStartsFromStandstill) {
    runner->KnockBack(0.5f, 0.0f);
    Nudge();
    EXPECT_NEAR(runner->runSpeed, 0.0f, 0.01f);
    Advance(0.6f);
    EXPECT_FLOAT_EQ(runner->runSpeed, 4.0f);
}

TEST_F(RunnerTest, KnockBackSlowsTheRunThroughTheSameSpeed) {
    actor->Run();
    // With multiplier 1 the speed starts near -4, so the next tick carries the actor backwards.
    runner->KnockBack(1.0f, 1.0f);
    Nudge();
    const float before = actor->GetTransform().Position().z;
    FixedTick();
    EXPECT_LT(actor->GetTransform().Position().z, before);
}

TEST_F(RunnerTest, KnockBackEndsWithTheRunnersObject) {
    auto& tweens = engine.Service<engine::TweenRunner>();
    runner->KnockBack(1.0f, 0.5f);
    Nudge();
    ASSERT_EQ(tweens.ActiveCount(), 1);
    scene.Destroy(actor->GetSceneObject());
    engine.Step(1 / 60.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0) << "the knock-back outlived its runner";
    Advance(1.2f);  // a tween left running would write into freed memory
}

}  // namespace
}  // namespace Ostrel::HyperCasualGame
