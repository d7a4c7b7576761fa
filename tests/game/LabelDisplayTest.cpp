// LabelDisplay: the label follows LabelText each tick; a defeat clears it, a stop does not.
#include <gtest/gtest.h>

#include "ActorFixture.h"
#include "game/behaviours/LabelDisplay.h"

namespace Ostrel::HyperCasualGame {
namespace {

// Follows a text from LabelText to the engine's label through the actor's states. Make builds an
// actor with the display and, unless told otherwise, a child label wired to it; tests then set
// LabelText, change the state and tick.
class LabelDisplayTest : public ActorFixture {
protected:
    void Make(bool withLabel = true) {
        actor = &MakeActor([&](engine::SceneObject& object) {
            display = &object.AddComponent<LabelDisplay>();
            if (withLabel) {
                label = &scene.CreateObject("Label", &object.GetTransform()).AddComponent<engine::TextLabel>();
                display->label = label;
            }
        });
    }
    GameActor* actor = nullptr;
    LabelDisplay* display = nullptr;
    engine::TextLabel* label = nullptr;
};

TEST_F(LabelDisplayTest, CopiesTheTextOnlyWhenTheActorTicks) {
    Make();
    display->LabelText = "ready";
    // The actor is not running yet, so this tick must leave the label empty.
    FixedTick();
    EXPECT_EQ(label->Text(), "");
    actor->Run();
    FixedTick();
    EXPECT_EQ(label->Text(), "ready");
}

TEST_F(LabelDisplayTest, DefeatClearsTheLabelButStopKeepsIt) {
    Make();
    display->LabelText = "go";
    actor->Run();
    FixedTick();
    actor->Stop();
    EXPECT_EQ(label->Text(), "go");

    actor->Run();
    ASSERT_TRUE(actor->TryDefeat());
    // No tick runs after the defeat, so the clearing happens in the defeat itself. LabelText is
    // emptied too, or a later tick would copy the old text back.
    EXPECT_EQ(label->Text(), "");
    EXPECT_EQ(display->LabelText, "");
}

TEST_F(LabelDisplayTest, WithoutALabelLogsOneErrorAndSkipsTheStep) {
    Make(false);
    display->LabelText = "x";
    actor->Run();
    // Three ticks without a label must give a single error, not one per tick.
    FixedTicks(3);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("LabelDisplay"), std::string::npos);
    EXPECT_NE(errors[0].find("'Player'"), std::string::npos);
}

}  // namespace
}  // namespace Ostrel::HyperCasualGame
