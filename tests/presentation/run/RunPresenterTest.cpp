// What the player sees of a run, with the real run controller, zones' reports and
// presentation classes: the shots, the score and coin displays, the clear banner, the
// result dialog, the way back to the title, and that each comes at the run's own step.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "PresentedRunFixture.h"
#include "game/zones/FinishArea.h"
#include "game/zones/GoalArea.h"

namespace Ostrel::HyperCasualGame {
namespace {

using Lines = std::vector<std::string>;

class RunPresenterTest : public PresentedRunFixture {
protected:
    void FailAfterStart() {
        game->GameStart();
        game->FenceWall();
    }
    bool DialogGone() {
        Advance(1.0f);  // the closing animation
        return ResultDialogs() == 0;
    }
    // Every text set on the labels named here, with `note` of the moment beside it.
    void WatchLabels(std::vector<engine::TextLabel*> watched, std::function<std::string()> note) {
        engine::TextLabel::SetObserver([this, watched, note](const engine::TextLabel& label) {
            for (engine::TextLabel* w : watched)
                if (w == &label)
                    labelLines.push_back(label.GetSceneObject().Name() + " " + label.Text() + " | " + note());
        });
    }
    std::string ActorState() const {
        static const char* names[] = {"Idle", "Running", "Goal"};
        return names[static_cast<int>(actor->State())];
    }
    Lines labelLines;
};

TEST_F(RunPresenterTest, AResetPutsTheCamerasBackFirstAndShowsTheStartScoreLast) {
    game->GameStart();
    actor->GetTransform().SetPosition({1, 2, 30});
    temperature->SetTemperature(-3.0f);
    game->EarnCoin(4);
    ASSERT_EQ(scoreLabel->Text(), "4");
    ASSERT_EQ(LiveCamera(), "Player");
    Advance(0.3f);  // the point's pulse is over

    // Heard after the presenter: the cameras are going back while the actor still
    // stands where the run left it.
    RunEventJournal after(engine.Service<engine::EventHub>());
    after.note = [&] {
        engine::VirtualCamera* live = CameraManager::Instance()->CurrentVirtualCamera();
        return fmt::format("{} z {}", live ? live->GetSceneObject().Name() : "",
                           actor->GetTransform().Position().z);
    };
    WatchLabels({scoreLabel}, [&] { return temperature->label->Text(); });
    game->GameReset();
    EXPECT_EQ(after.Take().front(), "RunReset | PlaceHolderCamera z 30");
    EXPECT_EQ(labelLines, (Lines{"Score 0 | 25℃"}));
    EXPECT_EQ(LiveCamera(), "Default");
    Advance(0.05f);
    EXPECT_EQ(scoreLabel->GetTransform().LocalScale(), engine::Vec3(1.0f));  // the start score does not pulse
    game->EarnCoin(1);
    Advance(0.05f);
    EXPECT_GT(scoreLabel->GetTransform().LocalScale().x, 1.0f);  // a point does
}

TEST_F(RunPresenterTest, AStartSwitchesToThePlayerShotBeforeTheActorRuns) {
    RunEventJournal after(engine.Service<engine::EventHub>());
    after.note = [&] {
        engine::VirtualCamera* live = CameraManager::Instance()->CurrentVirtualCamera();
        return fmt::format("{} {}", live ? live->GetSceneObject().Name() : "", ActorState());
    };
    game->GameStart();
    EXPECT_EQ(after.Take(), (Lines{"RunStarted | PlaceHolderCamera Idle"}));
    EXPECT_EQ(LiveCamera(), "Player");
    EXPECT_EQ(actor->State(), GameActor::ActorState::Running);
}

TEST_F(RunPresenterTest, ASecondPresenterIsRemovedAndShowsNothing) {
    scene.Build([&] { scene.CreateObject("AnotherPresenter").AddComponent<RunPresenter>(); });
    const int before = CameraManager::ActivePriority;
    game->GameStart();
    EXPECT_EQ(CameraManager::ActivePriority, before + 1);  // one switch, not two
}

TEST_F(RunPresenterTest, AClearStoresTheLevelAndCreditsTheCoinsBeforeTheBannerShows) {
    progress.Record().coin = 2;
    game->GameStart();
    game->EarnCoin(3);
    WatchLabels({banner->label.Get(), coinLabel}, [&] {
        HcgPlayerData::Load();  // what is stored
        return fmt::format("{} level {} coins {}", ActorState(), progress.Record().level,
                           progress.Record().coin);
    });
    game->Clear();
    EXPECT_EQ(labelLines,
              (Lines{"Coins 5 | Idle level 2 coins 5", "BannerLabel Clear!\n3 pt!! | Idle level 2 coins 5"}));
    EXPECT_TRUE(BannerShown());

    banner->button->onClick.Invoke();  // confirmed: the banner hides
    ASSERT_FALSE(BannerShown());
    game->EarnCoin(1);
    labelLines.clear();
    game->Clear();  // the finish zone's clear after an obstacle's: the banner again, no coins
    EXPECT_EQ(labelLines, (Lines{"BannerLabel Clear!\n4 pt!! | Idle level 3 coins 5"}));
    EXPECT_TRUE(BannerShown());
}

TEST_F(RunPresenterTest, AFailureShowsTheResultDialogOneSecondLaterWithTheScoreAsItHoldsThen) {
    UseResultDialog();
    game->EarnCoin(6);
    FailAfterStart();
    Advance(0.95f);
    EXPECT_EQ(ResultDialog(), nullptr);
    game->EarnCoin(1);
    Advance(0.1f);
    HcgResultModal* dialog = ResultDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(presenter->ResultDialog(), dialog);
    EXPECT_EQ(dialog->resultLabel->Text(), "Failed");
    EXPECT_EQ(dialog->resultLabel->color, (engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(dialog->scoreLabel->Text(), "7 pt");
    EXPECT_TRUE(dialog->newRecordLabel->GetSceneObject().ActiveSelf());
    // The run's coins are its reward, credited as the dialog opens, and counted at once.
    EXPECT_TRUE(dialog->rewardArea->ActiveSelf());
    EXPECT_EQ(dialog->rewardLabel->Text(), "7");
    EXPECT_EQ(progress.Record().coin, 7);
    EXPECT_EQ(coinLabel->Text(), "7");
    EXPECT_FALSE(dialog->playAgainButton->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(BannerShown());
}

TEST_F(RunPresenterTest, NoSecondDialogWhileOneIsOpen) {
    UseResultDialog();
    ModalManager::Open<HcgResultModal>();
    FailAfterStart();
    Advance(1.2f);
    EXPECT_EQ(ResultDialogs(), 1);
}

TEST_F(RunPresenterTest, PastTheGoalLineAnObstacleShowsTheBannerAndNoDialog) {
    UseResultDialog();
    game->GameStart();
    game->Goaled = true;
    game->FenceFloor();
    EXPECT_TRUE(BannerShown());
    EXPECT_EQ(BannerText(), "Clear!\n0 pt!!");
    Advance(1.5f);
    EXPECT_EQ(ResultDialog(), nullptr);
}

TEST_F(RunPresenterTest, TheDialogsBackToTitleClosesTheDialogs) {
    UseResultDialog();
    FailAfterStart();
    Advance(1.1f);
    ASSERT_NE(ResultDialog(), nullptr);
    ResultDialog()->backToTitleButton->Press();
    EXPECT_TRUE(DialogGone());
}

TEST_F(RunPresenterTest, TheGoalAndTheFinishTakeTheirShots) {
    game->Goal();
    EXPECT_EQ(LiveCamera(), "Default");  // not from the title
    game->GameStart();
    game->Goal();
    EXPECT_EQ(LiveCamera(), "Goal");

    GoalArea* line = nullptr;
    FinishArea* finish = nullptr;
    scene.Build([&] {
        for (float z : {10.0f, 20.0f}) {
            engine::SceneObject& object = scene.CreateObject(z < 15 ? "GoalLine" : "Finish");
            object.GetTransform().SetPosition({0, 0, z});
            object.AddComponent<engine::BoxCollider>(engine::Vec3(2.0f)).SetTrigger(true);
            auto& relay = object.AddComponent<CollisionEventListener>();
            if (z < 15)
                (line = &object.AddComponent<GoalArea>())->listener = relay;
            else
                (finish = &object.AddComponent<FinishArea>())->listener = relay;
        }
    });
    finish->virtualCamera = scene.FindObject("FinishCamera")->GetComponent<engine::VirtualCamera>();
    game->GameReset();
    game->GameStart();
    EXPECT_EQ(LiveCamera(), "Player");
    actor->GetTransform().SetPosition({0, 0, 10});
    FixedTick();
    EXPECT_EQ(LiveCamera(), "Goal");
    actor->GetTransform().SetPosition({0, 0, 20});
    FixedTick();
    EXPECT_EQ(LiveCamera(), "FinishCamera");
}

}  // namespace
}  // namespace Ostrel::HyperCasualGame
