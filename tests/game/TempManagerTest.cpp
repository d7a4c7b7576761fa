// TempManager: the phase thresholds, what the gauge, label and animation show, and the
// height move between the ground and the cloud line.
#include <gtest/gtest.h>

#include "ActorFixture.h"
#include "game/temperature/TempManager.h"

namespace Ostrel::HyperCasualGame {
namespace {

// Sets temperatures on an actor wired to an animator, a slider and a label, and checks what
// follows. Phase, animation, label and gauge change within the SetTemperature call itself, so they
// are read straight after it. The height follows over 0.4 seconds and needs the clock to advance.
// Only a change into or out of the cloud phase moves the actor, between height 1 and height 5.5.
class TempManagerTest : public ActorFixture {
protected:
    TempManagerTest() {
        actor = &MakeActor([&](engine::SceneObject& object) {
            // This starting height is the ground to which a sinking cloud returns.
            object.GetTransform().SetLocalPosition({0, 1, 0});
            animator = &object.AddComponent<engine::Animator>();
            for (const char* state : {"Ice", "Water", "Cloud"}) animator->AddState({state, 1.0f, true, {}});
            temperature = &object.AddComponent<TempManager>();
            temperature->animator = *animator;
            engine::SceneObject& gauge = scene.CreateObject("Gauge", &object.GetTransform());
            slider = &gauge.AddComponent<engine::Slider>();
            label = &gauge.AddComponent<engine::TextLabel>();
            temperature->slider = *slider;
            temperature->label = *label;
        });
    }
    float Height() const { return actor->GetTransform().LocalPosition().y; }

    GameActor* actor = nullptr;
    TempManager* temperature = nullptr;
    engine::Animator* animator = nullptr;
    engine::Slider* slider = nullptr;
    engine::TextLabel* label = nullptr;
};

struct PhaseCase {
    float degrees;
    const char* phase;  // also the animation state
    const char* text;
    float gauge;
};

class TempManagerPhaseTest : public TempManagerTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(TempManagerPhaseTest, ExactlyOnePhaseHoldsAndEverythingShowsIt) {
    const PhaseCase& c = GetParam();
    temperature->SetTemperature(c.degrees);
    // A std::string, so that the comparisons below compare text and not the addresses of two
    // literals.
    const std::string phase = c.phase;
    EXPECT_EQ(temperature->Temperature(), c.degrees);
    EXPECT_EQ(temperature->IsIce(), phase == "Ice");
    EXPECT_EQ(temperature->IsWater(), phase == "Water");
    EXPECT_EQ(temperature->IsCloud(), phase == "Cloud");
    EXPECT_EQ(animator->CurrentState(), phase);
    EXPECT_EQ(label->Text(), c.text);
    EXPECT_FLOAT_EQ(slider->Value(), c.gauge);
}

// Both limits belong to water: 0.1 and 99.9 are still water, 0.09 is ice and 99.91 cloud. The
// gauge is a hundredth of the degrees held within 0 to 1, so -3.5 shows 0 and 150 shows 1. The
// label is rounded but not held: 99.9 reads 100 and -3.5 reads -4.
INSTANTIATE_TEST_SUITE_P(Thresholds, TempManagerPhaseTest,
                         ::testing::Values(PhaseCase{0.09f, "Ice", "0℃", 0.0009f},
                                           PhaseCase{0.1f, "Water", "0℃", 0.001f},
                                           PhaseCase{25.0f, "Water", "25℃", 0.25f},
                                           PhaseCase{99.9f, "Water", "100℃", 0.999f},
                                           PhaseCase{99.91f, "Cloud", "100℃", 0.9991f},
                                           PhaseCase{-3.5f, "Ice", "-4℃", 0.0f},
                                           PhaseCase{150.0f, "Cloud", "150℃", 1.0f}));

TEST_F(TempManagerTest, AddsAndResets) {
    temperature->SetTemperature(150.0f);
    // The stored temperature is not capped at 100 as the gauge is: 150 - 3.9 leaves 146.1, still
    // cloud.
    temperature->AddTemperature(-3.9f);
    EXPECT_TRUE(temperature->IsCloud());
    EXPECT_FLOAT_EQ(temperature->Temperature(), 146.1f);
    temperature->GameReset();
    EXPECT_EQ(temperature->Temperature(), 25.0f);
    EXPECT_EQ(label->Text(), "25℃");
}

TEST_F(TempManagerTest, ACloudRisesToTheCloudHeightOverFourTenthsOfASecond) {
    // Water first, so that the next call is a change of phase and starts the rise.
    temperature->SetTemperature(25.0f);
    temperature->SetTemperature(100.0f);
    Advance(0.2f);
    EXPECT_GT(Height(), 1.0f);
    EXPECT_LT(Height(), 5.5f);
    // 0.45 s in all, a little past the 0.4 s of the move, so the actor stands exactly at its end.
    Advance(0.25f);
    EXPECT_FLOAT_EQ(Height(), 5.5f);
}

TEST_F(TempManagerTest, TheSamePhaseAgainLeavesTheRiseAlone) {
    temperature->SetTemperature(100.0f);
    Advance(0.2f);
    const float midway = Height();
    temperature->SetTemperature(120.0f);
    // A frame of no length gives a wrongly restarted move the chance to show without letting the
    // running one go on.
    engine.Step(0.0f);
    EXPECT_FLOAT_EQ(Height(), midway);
    // This is 0.45 s after the first call. A rise begun anew at 120 degrees would have had only
    // 0.25 s and would still be short of 5.5.
    Advance(0.25f);
    EXPECT_FLOAT_EQ(Height(), 5.5f);
}

TEST_F(TempManagerTest, LeavingTheCloudMidRiseSinksFromWhereItStands) {
    temperature->SetTemperature(100.0f);
    Advance(0.2f);
    const float midway = Height();
    // The actor must have left the ground clearly, or the sinking below could not be told from
    // standing still.
    ASSERT_GT(midway, 1.5f);
    temperature->SetTemperature(25.0f);
    engine.Step(1e-5f);
    EXPECT_NEAR(Height(), midway, 1e-3f);  // the rise was killed where it stood
    Advance(0.1f);
    EXPECT_LT(Height(), midway);
    // The sinking takes its own full 0.4 s from the change of phase, however far the rise had
    // come; 0.1 + 0.35 s covers it.
    Advance(0.35f);
    EXPECT_FLOAT_EQ(Height(), 1.0f);
}

TEST_F(TempManagerTest, IceAndWaterShareTheGroundHeight) {
    // A height that is neither ground nor cloud line: had the change to ice started a move, the
    // actor would not stay at 2.
    actor->GetTransform().SetLocalPosition({0, 2.0f, 0});
    temperature->SetTemperature(0.0f);
    Advance(0.5f);
    EXPECT_EQ(animator->CurrentState(), "Ice");
    EXPECT_FLOAT_EQ(Height(), 2.0f);
}

}  // namespace
}  // namespace Ostrel::HyperCasualGame
