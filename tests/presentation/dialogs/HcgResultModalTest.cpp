// The result dialog's Setup, on a dialog built as its template is.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/StoragePaths.h"
#include "engine/uikit/TextLabel.h"
#include "game/HcgPlayerData.h"
#include "presentation/dialogs/HcgResultModal.h"
#include "support/TempDirectory.h"
#include "ui/buttons/IgnoreDoubleTapButton.h"

namespace Ostrel {
namespace {

// Builds the result dialog's object tree by hand, calls Setup directly and checks the texts, the
// visible parts, the stored coins and the button callbacks. The data directory is pointed at a
// temporary folder before the scene is built, so what Setup saves lands there and a test can tell
// from the file whether it saved. The reward argument decides much of the outcome: -1 stands for
// no reward, while 0 is a real one.
class HcgResultModalTest : public ::testing::Test {
protected:
    HcgResultModalTest() {
        engine::StoragePaths::SetDataDirectory(data.Path());
        scene.Build([&] {
            engine::SceneObject& root = scene.CreateObject("HcgResultModal");
            auto child = [&](const char* name) -> engine::SceneObject& {
                return scene.CreateObject(name, &root.GetTransform());
            };
            modal = &root.AddComponent<HcgResultModal>();
            modal->resultLabel = child("ResultLabel").AddComponent<engine::TextLabel>();
            modal->newRecordLabel = child("NewRecordLabel").AddComponent<engine::TextLabel>();
            modal->scoreLabel = child("ScoreLabel").AddComponent<engine::TextLabel>();
            engine::SceneObject& reward = child("RewardArea");
            modal->rewardArea = reward;
            modal->rewardLabel = scene.CreateObject("RewardLabel", &reward.GetTransform()).AddComponent<engine::TextLabel>();
            modal->watchAdButton = child("WatchAdButton").AddComponent<IgnoreDoubleTapButton>();
            modal->backToTitleButton = child("BackToTitleButton").AddComponent<IgnoreDoubleTapButton>();
            modal->playAgainButton = child("PlayAgainButton").AddComponent<IgnoreDoubleTapButton>();
        });
    }
    // Runs before the members are destroyed, so the storage path is let go while the temporary
    // folder still exists.
    ~HcgResultModalTest() override { engine::StoragePaths::SetDataDirectory({}); }
    static bool Shown(const engine::SceneObject& o) { return o.ActiveSelf(); }

    testing_support::TempDirectory data;
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    HcgResultModal* modal = nullptr;
};

TEST_F(HcgResultModalTest, AFailureShowsItsLineScoreAndNoReward) {
    HcgPlayerData::Instance().coin = 7;
    // A reward of -1 hides the area and leaves the 7 coins as they are, and the null last callback
    // hides the play-again button.
    modal->Setup("Failed", engine::Color{0, 0, 1, 1}, false, 12, -1, [] {}, nullptr);
    EXPECT_EQ(modal->resultLabel->Text(), "Failed");
    EXPECT_EQ(modal->resultLabel->color, (engine::Color{0, 0, 1, 1}));
    EXPECT_FALSE(Shown(modal->newRecordLabel->GetSceneObject()));
    EXPECT_EQ(modal->scoreLabel->Text(), "12 pt");
    EXPECT_FALSE(Shown(*modal->rewardArea));
    // The label is written even though its area is hidden, so visibility has to be judged by the
    // area and not by the text.
    EXPECT_EQ(modal->rewardLabel->Text(), "-1");
    EXPECT_FALSE(Shown(modal->watchAdButton->GetSceneObject()));
    EXPECT_FALSE(Shown(modal->playAgainButton->GetSceneObject()));
    EXPECT_EQ(HcgPlayerData::Instance().coin, 7);
    // Pending writes are forced out first; otherwise a missing file could just mean that a save
    // had not reached the disk yet.
    engine::Prefs::FlushDurably();
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "prefs.json"));
}

TEST_F(HcgResultModalTest, ARewardOfZeroIsShownAndSaved) {
    // Zero is the lowest reward that counts: it shows the area and saves, although the coin total
    // does not change.
    modal->Setup("Clear", engine::Color{}, true, 3, 0, nullptr, [] {});
    EXPECT_TRUE(Shown(*modal->rewardArea));
    EXPECT_EQ(modal->rewardLabel->Text(), "0");
    EXPECT_TRUE(Shown(modal->newRecordLabel->GetSceneObject()));
    EXPECT_TRUE(Shown(modal->playAgainButton->GetSceneObject()));
    engine::Prefs::FlushDurably();
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "prefs.json"));
}

TEST_F(HcgResultModalTest, TheButtonsRunTheirCallbacksOnce) {
    int back = 0, again = 0;
    modal->Setup("Failed", engine::Color{}, false, 0, -1, [&] { ++back; }, [&] { ++again; });
    modal->backToTitleButton->Press();
    modal->backToTitleButton->Press();  // inside the double-tap guard
    // Pressed with no time passed since the other button, and still counted: the double-tap guard
    // belongs to each button separately.
    modal->playAgainButton->Press();
    EXPECT_EQ(back, 1);
    EXPECT_EQ(again, 1);
}

}  // namespace
}  // namespace Ostrel
