// The score pulse, the bonus pop-up and the coin punch, played by the real tween runner.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/StoragePaths.h"
#include "engine/uikit/TextLabel.h"
#include "game/HcgPlayerData.h"
#include "presentation/display/BonusText.h"
#include "presentation/display/CoinViewLayout.h"
#include "presentation/display/ScoreText.h"
#include "presentation/display/ScoreViewLayout.h"
#include "support/TempDirectory.h"

namespace Ostrel::HyperCasualGame {
namespace {

using engine::Vec3;

// Plays the score, bonus and coin displays through their layouts and checks texts, scales and
// visibility at chosen moments. A layout call starts a tween, and Run then moves the engine in
// steps of a sixtieth of a second, so the checks fall before, during or after the animation. The
// main camera is there for the bonus text that follows a world position. The temporary data
// directory is set before the scene is built, because earning coins writes the player's record.
class DisplaysTest : public ::testing::Test {
protected:
    DisplaysTest() {
        engine::StoragePaths::SetDataDirectory(data.Path());
        scene.Build([&] {
            scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
            engine::SceneObject& score = scene.CreateObject("Score");
            score.AddComponent<engine::TextLabel>();
            scoreText = &score.AddComponent<ScoreText>();
            engine::SceneObject& bonus = scene.CreateObject("Bonus");
            bonus.AddComponent<engine::TextLabel>();
            bonusText = &bonus.AddComponent<BonusText>();
            layout = &scene.CreateObject("ScoreView").AddComponent<ScoreViewLayout>();
            layout->scoreText = *scoreText;
            layout->bonusText = *bonusText;
            engine::SceneObject& coins = scene.CreateObject("Coins");
            coinLabel = &scene.CreateObject("CoinLabel", &coins.GetTransform()).AddComponent<engine::TextLabel>();
            coins.AddComponent<CoinViewLayout>().coinLabel = *coinLabel;
        });
    }
    // The path is cleared in the body because the temporary folder is a member and is removed only
    // afterwards.
    ~DisplaysTest() override { engine::StoragePaths::SetDataDirectory({}); }

    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.05 s gives 3.5, cut to 3 frames. Without it, a
        // product just under a whole number would lose a frame.
        for (int frames = static_cast<int>(seconds * 60.0f + 0.5f); frames > 0; --frames) engine.Step(1.0f / 60.0f);
    }
    const std::string& ScoreShown() const { return scoreText->GetSceneObject().GetComponent<engine::TextLabel>()->Text(); }

    testing_support::TempDirectory data;
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    ScoreText* scoreText = nullptr;
    BonusText* bonusText = nullptr;
    ScoreViewLayout* layout = nullptr;
    engine::TextLabel* coinLabel = nullptr;
};

TEST_F(DisplaysTest, ASecondScoreCompletesTheFirstPulseAndPulsesFromOne) {
    layout->UpdateScoreText("1");
    Run(0.05f);
    EXPECT_GT(scoreText->GetTransform().LocalScale().x, 1.0f);
    layout->UpdateScoreText("2");
    // Checked before another step: the first pulse has jumped to its end, so the new one grows
    // from 1 and not from an already enlarged scale.
    EXPECT_EQ(scoreText->GetTransform().LocalScale(), Vec3(1.0f));
    EXPECT_EQ(ScoreShown(), "2");
    Run(0.05f);
    EXPECT_GT(scoreText->GetTransform().LocalScale().x, 1.0f);
    // Brings the second pulse to 0.25 s, by which time it must be back at 1.
    Run(0.2f);
    EXPECT_FLOAT_EQ(scoreText->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(DisplaysTest, InitializeSetsTheScoreWithoutAnimation) {
    layout->InitializeScoreText("0");
    Run(0.05f);
    EXPECT_EQ(ScoreShown(), "0");
    EXPECT_EQ(scoreText->GetTransform().LocalScale(), Vec3(1.0f));
}

TEST_F(DisplaysTest, BonusTextIsHiddenAtLoadAndFor1_2SecondsAfterTheLastShow) {
    EXPECT_FALSE(bonusText->GetSceneObject().ActiveSelf());
    layout->ShowBonusText("+1", engine::Vec2(100, 200));
    Run(0.7f);
    // The second pop-up takes over: the first jumps to its end but does not hide the label.
    layout->ShowBonusText("+2", engine::Vec2(300, 400));
    EXPECT_TRUE(bonusText->GetSceneObject().ActiveSelf());
    // The new pop-up starts from nothing, so the scale is zero until the next step although the
    // label is active.
    EXPECT_EQ(bonusText->GetTransform().LocalScale(), Vec3(0.0f));
    EXPECT_EQ(bonusText->GetTransform().Position(), Vec3(300, 400, 0));
    // Now 1.1 s after the second show but 1.8 s after the first. If the first pop-up's hiding at
    // 1.2 s were still pending, the label would have vanished 0.5 s into this run.
    Run(1.1f);
    EXPECT_TRUE(bonusText->GetSceneObject().ActiveSelf());
    // Reaches 1.25 s, just past the limit of 1.2 s.
    Run(0.15f);
    EXPECT_FALSE(bonusText->GetSceneObject().ActiveSelf());
}

TEST_F(DisplaysTest, BonusTextOverATransformFollowsItsScreenPointPlusTheOffset) {
    engine::SceneObject& target = scene.CreateObject("Target");
    target.GetTransform().SetPosition(Vec3(1, 2, 10));
    const Vec3 screen = engine::Camera::Main()->WorldToScreenPoint(Vec3(1, 2, 10));
    // The offset is added in screen units after the projection, so it does not shrink with the
    // target's distance.
    layout->ShowBonusText("+3", target.GetTransform(), engine::Vec2(5, -5));
    EXPECT_NEAR(bonusText->GetTransform().Position().x, screen.x + 5, 1e-3);
    EXPECT_NEAR(bonusText->GetTransform().Position().y, screen.y - 5, 1e-3);
}

TEST_F(DisplaysTest, EarningNoCoinsStillSavesAndPunches) {
    CoinViewLayout* coins = CoinViewLayout::Instance();
    coins->EarnCoin(0);
    // The save may still be waiting in memory, so it is flushed before the file is looked for.
    engine::Prefs::FlushDurably();
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "prefs.json"));
    Run(0.05f);
    EXPECT_NE(coins->GetTransform().LocalScale(), Vec3(1.0f));
    // At 0.35 s in total the punch must have returned the scale to exactly 1.
    Run(0.3f);
    EXPECT_EQ(coins->GetTransform().LocalScale(), Vec3(1.0f));
}

TEST_F(DisplaysTest, CoinLabelShowsTheRecordIncludingANegativeCount) {
    // Earning adds without a floor at zero: from a record that starts at 0, the label and the
    // stored count both reach -5.
    CoinViewLayout::Instance()->EarnCoin(-5);
    EXPECT_EQ(coinLabel->Text(), "-5");
    EXPECT_EQ(HcgPlayerData::Instance().coin, -5);
}

}  // namespace
}  // namespace Ostrel::HyperCasualGame
