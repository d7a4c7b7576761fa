// The run controller: reset and start, the outcomes the obstacle reports lead to, the
// one-failure-per-run guard, and the events it publishes at each of those steps.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "PieceTemplates.h"
#include "RunFixture.h"

namespace Ostrel::HyperCasualGame {
namespace {

using Lines = std::vector<std::string>;

// Drives the run controller through its calls and obstacle reports, and compares what it publishes
// with expected text lines. The journal gathers one line per event until Take hands them over and
// empties it. When journal.note is set, its text is added to a line as the event arrives, so a
// line also shows what a listener could see at that moment. Stored progress and the actor's state
// are checked beside the lines.
class GameManagerTest : public RunFixture {
protected:
    // Starts a run and reports an obstacle at once; with Goaled still false that report ends the
    // run as a failure.
    void FailAfterStart() {
        game->GameStart();
        game->FenceWall();
    }
    // The names are picked by the enumerator's number, so the array must keep the order of
    // GameActor::ActorState and cover each of its values.
    std::string ActorState() const {
        static const char* names[] = {"Idle", "Running", "Goal"};
        return names[static_cast<int>(actor->State())];
    }
};

TEST_F(GameManagerTest, AResetAnnouncesItselfFirstAndTheStartScoreLastAndPutsEverythingBack) {
    GroundManager* ground = nullptr;
    scene.Build([&] { ground = &scene.CreateObject("GroundManager").AddComponent<GroundManager>(); });
    ground->startGroundUnit = MakePiece("Start", 4, 10);
    ground->goalGroundUnit = MakePiece("Goal", 4, 10);
    // With no random middle the course is just start and goal, which is the 2 in the expected
    // piece counts.
    ground->randomStageLength = 0;
    game->groundManager = *ground;
    game->GameStart();
    // Everything a reset must restore is first moved off its start value, so a step that is left
    // out shows up below.
    actor->GetTransform().SetPosition({1, 2, 30});
    temperature->SetTemperature(-3.0f);
    game->EarnCoin(4);
    game->Goaled = true;
    // Drops the lines from the start, the temperature change and the coins, leaving only what the
    // reset publishes.
    journal.Take();

    // Whoever hears the reset acts before the actor and the course go back, and the
    // start score comes after both and the temperature.
    journal.note = [&] {
        return fmt::format("z {} pieces {}", actor->GetTransform().Position().z, ground->GetTransform().ChildCount());
    };
    game->GameReset();
    // The first line still sees the actor at 30 and no course. By the second the actor is at 0,
    // both pieces are laid and the temperature has gone from -3 to 25.
    EXPECT_EQ(journal.Take(), (Lines{"RunReset | z 30 pieces 0", "PhaseChanged 25 | z 0 pieces 2",
                                     "ScoreChanged 0 restarted | z 0 pieces 2"}));
    EXPECT_EQ(actor->State(), GameActor::ActorState::Idle);
    EXPECT_EQ(temperature->Temperature(), 25.0f);
    EXPECT_EQ(game->Score, 0);
    EXPECT_FALSE(game->Goaled);
}

// The note is taken while the event is being delivered: Idle there and Running after the call
// returns prove the order.
TEST_F(GameManagerTest, AStartIsAnnouncedBeforeTheActorRuns) {
    journal.note = [&] { return ActorState(); };
    game->GameStart();
    EXPECT_EQ(journal.Take(), (Lines{"RunStarted | Idle"}));
    EXPECT_EQ(actor->State(), GameActor::ActorState::Running);
}

// Each event carries the new total, not the points just added: 2, then 2 + 3 = 5.
TEST_F(GameManagerTest, EarnedPointsAddUpAndEachSumIsPublished) {
    game->EarnCoin(2);
    game->EarnCoin(3);
    EXPECT_EQ(game->Score, 5);
    EXPECT_EQ(journal.Take(), (Lines{"ScoreChanged 2", "ScoreChanged 5"}));
}

TEST_F(GameManagerTest, AFailureRegistersAtOnceAndCallsForTheDialogOneSecondLater) {
    game->EarnCoin(6);
    journal.Take();
    // Reading the best score inside the note shows that it is already stored when RunFailed goes
    // out.
    journal.note = [&] { return fmt::format("{} best {}", ActorState(), progress.Record().highScore); };
    FailAfterStart();
    EXPECT_EQ(journal.Take(), (Lines{"RunStarted | Idle best 0", "RunFailed 6 new | Idle best 6"}));
    // At 60 frames a second this is 57 frames, just short of the delay; the 0.1 seconds below add
    // 6 more and end at 1.05 seconds.
    Advance(0.95f);
    EXPECT_TRUE(journal.Take().empty());
    game->EarnCoin(1);  // the dialog shows the score as it holds when it opens
    Advance(0.1f);
    // The late point raises the shown score to 7 but not the best, which was registered at the
    // moment of failure.
    EXPECT_EQ(journal.Take(), (Lines{"ScoreChanged 7 | Idle best 6", "FailureDialogDue 7 new | Idle best 6"}));
}

TEST_F(GameManagerTest, ASecondFailureInARunStopsTheActorButRegistersAndCallsForNothing) {
    game->EarnCoin(5);
    FailAfterStart();
    game->EarnCoin(4);
    // Sets the actor running again, so that Idle below can only come from the second failure.
    actor->Run();
    game->FanWall();
    EXPECT_EQ(actor->State(), GameActor::ActorState::Idle);
    // The score is 9 by now; a second registration would have raised the best from 5.
    EXPECT_EQ(progress.Record().highScore, 5);
    Advance(2.0f);
    EXPECT_EQ(journal.Take(), (Lines{"ScoreChanged 5", "RunStarted", "RunFailed 5 new", "ScoreChanged 9",
                                     "FailureDialogDue 9 new"}));
}

TEST_F(GameManagerTest, AResetWithinASecondKeepsThePendingDialogAndTheNextRunCanFailAgain) {
    FailAfterStart();
    Advance(0.5f);
    game->GameReset();
    journal.Take();
    Advance(0.6f);
    // The dialog falls due 1.1 seconds after the failure although the run was reset in between,
    // and shows the reset score of 0. It still says new, because a 0 equals the first best of 0.
    EXPECT_EQ(journal.Take(), (Lines{"FailureDialogDue 0 new"}));

    game->EarnCoin(8);
    FailAfterStart();
    EXPECT_EQ(progress.Record().highScore, 8);
    Advance(1.1f);
    EXPECT_EQ(journal.Take(), (Lines{"ScoreChanged 8", "RunStarted", "RunFailed 8 new", "FailureDialogDue 8 new"}));
}

// Goaled alone decides the outcome of an obstacle report. The wait of 1.5 seconds is longer than
// the dialog's delay, so a failure registered by mistake would show in the journal.
TEST_F(GameManagerTest, PastTheGoalLineAnObstacleClearsInsteadOfFailing) {
    game->GameStart();
    game->Goaled = true;
    journal.Take();
    game->FenceFloor();
    EXPECT_EQ(actor->State(), GameActor::ActorState::Idle);
    EXPECT_EQ(progress.Record().level, 2);
    Advance(1.5f);
    EXPECT_EQ(journal.Take(), (Lines{"CoinsCredited 0", "RunCleared 0"}));
}

TEST_F(GameManagerTest, AClearStoresLevelBestAndCoinsBeforeItIsAnnouncedAndCreditsTheCoinsOncePerRun) {
    progress.Record().coin = 2;
    game->GameStart();
    game->EarnCoin(3);
    journal.Take();
    journal.note = [&] {
        // The comma operator loads the stored record first and then reads it. A value changed only
        // in memory would be lost by the load, so the note proves that it was saved before the
        // event.
        const HcgPlayerData stored = (HcgPlayerData::Load(), progress.Record());
        return fmt::format("{} level {} best {} coins {}", ActorState(), stored.level, stored.highScore, stored.coin);
    };
    game->Clear();
    game->Clear();  // the finish zone's clear after an obstacle's
    // The 2 coins held before plus a score of 3 give 5. The second clear raises the level again,
    // from 2 to 3, but adds no coins and publishes no CoinsCredited.
    EXPECT_EQ(journal.Take(), (Lines{"CoinsCredited 3 | Idle level 2 best 3 coins 5",
                                     "RunCleared 3 | Idle level 2 best 3 coins 5",
                                     "RunCleared 3 | Idle level 3 best 3 coins 5"}));
    journal.note = {};
    game->GameReset();
    game->GameStart();
    game->EarnCoin(4);
    game->Clear();
    // A reset and a new start allow coins to be credited again: 5 + 4 = 9.
    EXPECT_EQ(progress.Record().coin, 9);
}

TEST_F(GameManagerTest, AClearedRunsScoreBecomesTheBestAndALowerOneDoesNot) {
    // A higher, an equal and a lower score against the best; each round resets first, so c.score
    // is the whole score of its run.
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
        // The best of 20 was set only in memory, and the lower score does not save it. It survives
        // the load because the clear's other saves write the whole record.
        HcgPlayerData::Load();  // what a restart reads
        EXPECT_EQ(progress.Record().highScore, c.bestAfter);
    }
}

TEST_F(GameManagerTest, GoalCallsForTheGoalShotOnlyFromARun) {
    // The actor is still Idle here, so the call changes nothing and publishes nothing.
    game->Goal();
    EXPECT_TRUE(journal.Take().empty());
    game->GameStart();
    game->Goal();
    EXPECT_EQ(actor->State(), GameActor::ActorState::Goal);
    EXPECT_EQ(journal.Take(), (Lines{"RunStarted", "ActorGoaled"})) << "only the goal line says GoalReached";
}

TEST_F(GameManagerTest, WithoutAPlayerLogsOneErrorAndOperationsDoNothing) {
    GameManager* bare = nullptr;
    scene.Build([&] { bare = &scene.CreateObject("Other").AddComponent<GameManager>(); });
    bare->GameReset();
    bare->GameStart();
    bare->Goal();
    bare->FenceWall();
    // Four calls, one error: the missing player is reported once, not by each operation.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("GameManager"), std::string::npos);
    EXPECT_NE(errors[0].find("'Other'"), std::string::npos);
    // The fixture's own actor must not be picked up by the manager that has none.
    EXPECT_EQ(actor->State(), GameActor::ActorState::Idle);
}

}  // namespace
}  // namespace Ostrel::HyperCasualGame
