// The run controller: reset and start, the outcomes the obstacle reports lead to, the
// one-failure-per-run guard and the way back to the title.
#include <gtest/gtest.h>

#include "PieceTemplates.h"
#include "RunFixture.h"
#include "presentation/display/CoinViewLayout.h"
#include "presentation/display/ScoreText.h"
#include "presentation/display/ScoreViewLayout.h"

namespace Ostrel::HyperCasualGame {
namespace {

class GameManagerTest : public RunFixture {
protected:
    void FailAfterStart() {
        game->GameStart();
        game->FenceWall();
    }
    bool DialogGone() {
        Advance(1.0f);  // the closing animation
        return ResultDialogs() == 0;
    }
};

TEST_F(GameManagerTest, ResetPutsEverythingBackAndStartRuns) {
    GroundManager* ground = nullptr;
    engine::TextLabel* scoreShown = nullptr;
    scene.Build([&] {
        ground = &scene.CreateObject("GroundManager").AddComponent<GroundManager>();
        engine::SceneObject& score = scene.CreateObject("Score");
        scoreShown = &score.AddComponent<engine::TextLabel>();
        scene.CreateObject("ScoreView").AddComponent<ScoreViewLayout>().scoreText = score.AddComponent<ScoreText>();
    });
    ground->startGroundUnit = MakePiece("Start", 4, 10);
    ground->goalGroundUnit = MakePiece("Goal", 4, 10);
    ground->randomStageLength = 0;
    game->groundManager = *ground;

    game->GameStart();
    EXPECT_EQ(LiveCamera(), "Player");
    EXPECT_EQ(actor->State(), GameActor::ActorState::Running);
    actor->GetTransform().SetPosition({1, 2, 30});
    temperature->SetTemperature(-3.0f);
    game->EarnCoin(4);
    ASSERT_EQ(scoreShown->Text(), "4");
    game->Goaled = true;

    game->GameReset();
    EXPECT_EQ(LiveCamera(), "Default");
    EXPECT_EQ(actor->State(), GameActor::ActorState::Idle);
    EXPECT_EQ(actor->GetTransform().Position(), engine::Vec3(0.0f));
    EXPECT_EQ(temperature->Temperature(), 25.0f);
    EXPECT_EQ(game->Score, 0);
    EXPECT_EQ(scoreShown->Text(), "0");
    EXPECT_FALSE(game->Goaled);
    EXPECT_EQ(ground->GetTransform().ChildCount(), 2);
}

TEST_F(GameManagerTest, AFailureRegistersAtOnceAndShowsTheDialogOneSecondLater) {
    UseResultDialog();
    game->EarnCoin(6);
    FailAfterStart();
    EXPECT_EQ(actor->State(), GameActor::ActorState::Idle);
    EXPECT_EQ(progress.Record().highScore, 6);
    Advance(0.95f);
    EXPECT_EQ(ResultDialog(), nullptr);
    game->EarnCoin(1);  // the dialog shows the score as it holds when it opens
    Advance(0.1f);
    HcgResultModal* dialog = ResultDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->resultLabel->Text(), "Failed");
    EXPECT_EQ(dialog->resultLabel->color, (engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(dialog->scoreLabel->Text(), "7 pt");
    EXPECT_TRUE(dialog->newRecordLabel->GetSceneObject().ActiveSelf());
    // The run's coins are its reward, credited as the dialog opens.
    EXPECT_TRUE(dialog->rewardArea->ActiveSelf());
    EXPECT_EQ(dialog->rewardLabel->Text(), "7");
    EXPECT_EQ(progress.Record().coin, 7);
    EXPECT_FALSE(dialog->playAgainButton->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(BannerShown());
}

TEST_F(GameManagerTest, ASecondFailureInARunStopsTheActorButRegistersAndOpensNothing) {
    UseResultDialog();
    game->EarnCoin(5);
    FailAfterStart();
    game->EarnCoin(4);
    actor->Run();
    game->FanWall();
    EXPECT_EQ(actor->State(), GameActor::ActorState::Idle);
    EXPECT_EQ(progress.Record().highScore, 5);
    Advance(2.0f);
    EXPECT_EQ(ResultDialogs(), 1);
}

TEST_F(GameManagerTest, NoSecondDialogWhileOneIsOpen) {
    UseResultDialog();
    ModalManager::Open<HcgResultModal>();
    FailAfterStart();
    Advance(1.2f);
    EXPECT_EQ(ResultDialogs(), 1);
}

TEST_F(GameManagerTest, AResetWithinASecondKeepsThePendingDialogAndTheNextRunCanFailAgain) {
    UseResultDialog();
    FailAfterStart();
    Advance(0.5f);
    game->GameReset();
    Advance(0.6f);
    ASSERT_EQ(ResultDialogs(), 1);
    ModalManager::CloseAll();
    ASSERT_TRUE(DialogGone());

    game->EarnCoin(8);
    FailAfterStart();
    EXPECT_EQ(progress.Record().highScore, 8);
    Advance(1.1f);
    ASSERT_NE(ResultDialog(), nullptr);
    EXPECT_EQ(ResultDialog()->scoreLabel->Text(), "8 pt");
}

TEST_F(GameManagerTest, PastTheGoalLineAnObstacleClearsInsteadOfFailing) {
    UseResultDialog();
    game->GameStart();
    game->Goaled = true;
    game->FenceFloor();
    EXPECT_EQ(actor->State(), GameActor::ActorState::Idle);
    EXPECT_EQ(progress.Record().level, 2);
    EXPECT_TRUE(BannerShown());
    EXPECT_EQ(BannerText(), "Clear!\n0 pt!!");
    Advance(1.5f);
    EXPECT_EQ(ResultDialog(), nullptr);
}

TEST_F(GameManagerTest, EveryClearRaisesTheLevelAndShowsTheBannerAgain) {
    game->GameStart();
    game->EarnCoin(3);
    game->Clear();
    banner->button->onClick.Invoke();  // confirmed: the banner hides
    ASSERT_FALSE(BannerShown());
    game->Clear();
    EXPECT_EQ(progress.Record().level, 3);
    EXPECT_TRUE(BannerShown());
    EXPECT_EQ(BannerText(), "Clear!\n3 pt!!");
}

TEST_F(GameManagerTest, AClearedRunsScoreBecomesTheBestAndALowerOneDoesNot) {
    const struct {
        int best, score, bestAfter;
    } cases[] = {{10, 17, 17}, {17, 17, 17}, {20, 17, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.best);
        progress.Record().highScore = c.best;
        game->GameReset();
        game->GameStart();
        game->EarnCoin(c.score);
        game->Clear();
        EXPECT_EQ(progress.Record().highScore, c.bestAfter);
        HcgPlayerData::Load();  // what a restart reads
        EXPECT_EQ(progress.Record().highScore, c.bestAfter);
    }
}

TEST_F(GameManagerTest, AClearCreditsTheRunsCoinsOncePerRun) {
    engine::TextLabel* coinsShown = nullptr;
    scene.Build([&] {
        engine::SceneObject& coins = scene.CreateObject("Coins");
        coinsShown = &coins.AddComponent<engine::TextLabel>();
        coins.AddComponent<CoinViewLayout>().coinLabel = *coinsShown;
    });
    progress.Record().coin = 2;
    game->GameStart();
    game->EarnCoin(3);
    game->Clear();
    EXPECT_EQ(progress.Record().coin, 5);
    EXPECT_EQ(coinsShown->Text(), "5");
    game->Clear();  // the finish zone's clear after an obstacle's
    EXPECT_EQ(progress.Record().coin, 5);

    game->GameReset();
    game->GameStart();
    game->EarnCoin(4);
    game->Clear();
    EXPECT_EQ(progress.Record().coin, 9);
    HcgPlayerData::Load();
    EXPECT_EQ(progress.Record().coin, 9);
}

TEST_F(GameManagerTest, BackToTitleClosesTheDialogs) {
    UseResultDialog();
    FailAfterStart();
    Advance(1.1f);
    ASSERT_NE(ResultDialog(), nullptr);
    ResultDialog()->backToTitleButton->Press();
    EXPECT_TRUE(DialogGone());
}

TEST_F(GameManagerTest, GoalSwitchesToTheGoalCameraOnlyFromARun) {
    game->Goal();
    EXPECT_EQ(LiveCamera(), "Default");
    game->GameStart();
    game->Goal();
    EXPECT_EQ(actor->State(), GameActor::ActorState::Goal);
    EXPECT_EQ(LiveCamera(), "Goal");
}

TEST_F(GameManagerTest, WithoutAPlayerLogsOneErrorAndOperationsDoNothing) {
    GameManager* bare = nullptr;
    scene.Build([&] { bare = &scene.CreateObject("Other").AddComponent<GameManager>(); });
    bare->GameReset();
    bare->GameStart();
    bare->Goal();
    bare->FenceWall();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("GameManager"), std::string::npos);
    EXPECT_NE(errors[0].find("'Other'"), std::string::npos);
    EXPECT_EQ(actor->State(), GameActor::ActorState::Idle);
}

}  // namespace
}  // namespace Ostrel::HyperCasualGame
