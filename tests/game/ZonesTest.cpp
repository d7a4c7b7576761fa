// The course zones over real trigger contacts: the player's kinematic box enters a zone's
// trigger volume, the relay reports it, the zone acts on the temperature or the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "RunFixture.h"
#include "engine/camera/VirtualCamera.h"
#include "game/zones/ColdArea.h"
#include "game/zones/FanWall.h"
#include "game/zones/FenceFloor.h"
#include "game/zones/FenceWall.h"
#include "game/zones/FinishArea.h"
#include "game/zones/GoalArea.h"
#include "game/zones/HotArea.h"
#include "game/zones/ScoreArea.h"
#include "game/zones/SuperTempArea.h"

namespace Ostrel::HyperCasualGame {
namespace {

// Moves the player, or another body, into the trigger volumes of zones and checks what that does
// to the run, the score, the temperature and the stored progress. MakeZone builds a zone wired to
// its relay; Enter and Leave set a position and run one fixed tick, in which physics sees the
// contact begin or end. The constructor parks the player away from the places where tests put
// zones. To touch the same zone twice, a test needs Leave between two calls of Enter, or the
// contact simply goes on.
class ZonesTest : public RunFixture {
protected:
    ZonesTest() { Leave(); }

    // A zone at z = `at` whose trigger volume and relay sit on the zone's own object, or
    // (`separateVolume`) on another object, as content may place them.
    template <class Zone>
    Zone& MakeZone(float at, bool separateVolume = false) {
        Zone* zone = nullptr;
        scene.Build([&] {
            // The object carries its type's name, which is why journal lines read "ZoneEntered
            // Ostrel::HyperCasualGame::FenceWall".
            engine::SceneObject& object = scene.CreateObject(engine::TypeName<Zone>());
            object.GetTransform().SetPosition({0, 0, at});
            engine::SceneObject& volume = separateVolume ? scene.CreateObject("Volume") : object;
            volume.GetTransform().SetPosition({0, 0, at});
            // Two units long, so a zone at 10 spans z from 9 to 11, and zones 10 apart cannot be
            // touched together by a 1-unit box.
            volume.AddComponent<engine::BoxCollider>(engine::Vec3(2.0f)).SetTrigger(true);
            auto& relay = volume.AddComponent<CollisionEventListener>();
            zone = &object.AddComponent<Zone>();
            zone->listener = relay;
        });
        return *zone;
    }
    // Moves `who` into the volume at z = `at` and lets one fixed tick report the contact.
    void Enter(float at, engine::SceneObject* who = nullptr) {
        (who ? who : &actor->GetSceneObject())->GetTransform().SetPosition({0, 0, at});
        FixedTick();
    }
    void Leave() {
        actor->GetTransform().SetPosition({0, 0, -50});
        FixedTick();
    }
    void Phase(const std::string& phase) {
        // Any name other than "ice" and "water" gives the cloud's temperature.
        temperature->SetTemperature(phase == "ice" ? -5.0f : phase == "water" ? 25.0f : 120.0f);
    }
    // An actor that has not been started is idle too, so this tells something only after Run. It
    // is true after a clear as well as after a failure.
    bool RunEnded() const { return actor->State() == GameActor::ActorState::Idle; }
    bool Heard(const std::string& line) {
        // Compares whole lines, so a line with a note added, or one already removed by Take, is
        // not found.
        return std::find(journal.lines.begin(), journal.lines.end(), line) != journal.lines.end();
    }
    engine::VirtualCamera& FinishCamera() {
        return scene.CreateObject("FinishCamera").AddComponent<engine::VirtualCamera>();
    }
};

struct ObstacleCase {
    const char* zone;
    const char* phase;
    bool endsTheRun;
};

class ObstacleTableTest : public ZonesTest, public ::testing::WithParamInterface<ObstacleCase> {
protected:
    CourseZone& MakeObstacle(const std::string& kind, float at) {
        if (kind == "FenceWall") return MakeZone<FenceWall>(at);
        if (kind == "FenceFloor") return MakeZone<FenceFloor>(at);
        // Any name but the two above ends up here.
        return MakeZone<FanWall>(at);
    }
};

TEST_P(ObstacleTableTest, EndsTheRunOnlyInItsPhaseAndIsSpentEitherWay) {
    const ObstacleCase& c = GetParam();
    MakeObstacle(c.zone, 10);
    Phase(c.phase);
    // A score other than 0 lets the record show which way it went: 3 if the failure was
    // registered, 0 if the run goes on.
    game->Score = 3;
    actor->Run();
    Enter(10);
    EXPECT_EQ(RunEnded(), c.endsTheRun);
    EXPECT_EQ(progress.Record().highScore, c.endsTheRun ? 3 : 0);  // the failure registered the score

    // Spent: met again in any phase, it does nothing.
    Leave();
    // In the harmful cases the first contact left the actor idle; it must run again for the last
    // check to mean anything.
    actor->Run();
    for (const char* phase : {"ice", "water", "cloud"}) {
        Phase(phase);
        Enter(10);
        Leave();
    }
    EXPECT_FALSE(RunEnded());
}

// Each kind has one harmful phase: ice for FenceWall, water for FenceFloor, cloud for FanWall.
INSTANTIATE_TEST_SUITE_P(EveryPhase, ObstacleTableTest,
                         ::testing::Values(ObstacleCase{"FenceWall", "ice", true},
                                           ObstacleCase{"FenceWall", "water", false},
                                           ObstacleCase{"FenceWall", "cloud", false},
                                           ObstacleCase{"FenceFloor", "ice", false},
                                           ObstacleCase{"FenceFloor", "water", true},
                                           ObstacleCase{"FenceFloor", "cloud", false},
                                           ObstacleCase{"FanWall", "ice", false},
                                           ObstacleCase{"FanWall", "water", false},
                                           ObstacleCase{"FanWall", "cloud", true}),
                         [](const auto& test) { return std::string(test.param.zone) + "_" + test.param.phase; });

TEST_F(ZonesTest, AHarmlessPhaseSpendsTheObstacleEvenIfThePhaseChangesInside) {
    MakeZone<FenceWall>(10);
    Phase("water");
    actor->Run();
    Enter(10);
    Phase("ice");  // inside, the phase turns harmful: the wall is spent already
    FixedTicks(3);
    Leave();
    Enter(10);  // a second contact, now as ice
    EXPECT_FALSE(RunEnded());
}

TEST_F(ZonesTest, PastTheGoalLineAnObstacleClearsTheRun) {
    MakeZone<GoalArea>(10);
    MakeZone<FenceWall>(20);
    Phase("ice");
    actor->Run();
    Enter(10);
    EXPECT_TRUE(game->Goaled);
    EXPECT_FALSE(RunEnded());  // the goal line does not stop the character
    EXPECT_TRUE(Heard("GoalReached"));
    // Ice against a FenceWall would otherwise fail the run; with the goal line passed, the same
    // contact raises the level from 1 to 2.
    Enter(20);
    EXPECT_TRUE(RunEnded());
    EXPECT_EQ(progress.Record().level, 2);
    EXPECT_TRUE(Heard("RunCleared 0"));
    EXPECT_FALSE(Heard("RunFailed 0 new"));
}

TEST_F(ZonesTest, TheFinishSwitchesToItsCameraAndClearsTwoSecondsLater) {
    MakeZone<FinishArea>(10).virtualCamera = FinishCamera();
    actor->Run();
    Enter(10);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"ZoneEntered Ostrel::HyperCasualGame::FinishArea",
                                                        "FinishReached FinishCamera"}));
    // 1.9 and then 0.2 seconds bracket the two-second delay: nothing yet at 1.9, cleared by 2.1.
    Advance(1.9f);
    EXPECT_EQ(progress.Record().level, 1);
    EXPECT_FALSE(RunEnded());
    Advance(0.2f);
    EXPECT_EQ(progress.Record().level, 2);
    EXPECT_TRUE(RunEnded());
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"CoinsCredited 0", "RunCleared 0"}));
}

TEST_F(ZonesTest, TheGoalLineAndTheFinishActOnce) {
    MakeZone<GoalArea>(10);
    MakeZone<FinishArea>(20).virtualCamera = FinishCamera();
    actor->Run();
    Enter(10);
    // Lowered by hand, so that a second action of the goal line would show by raising it again.
    game->Goaled = false;
    Leave();
    Enter(10);
    EXPECT_FALSE(game->Goaled);

    Enter(20);
    Leave();
    Enter(20);
    // Long enough for a clear started by the second contact to come due too, which would bring the
    // level to 3.
    Advance(2.5f);
    EXPECT_EQ(progress.Record().level, 2);  // one clear, not two
}

TEST_F(ZonesTest, EveryContactOfTheActorIsPublishedWithTheZonesKindBeforeTheZoneActs) {
    FenceWall& wall = MakeZone<FenceWall>(10);
    std::vector<bool> stopsIce;
    engine::Subscription kinds = engine.Service<engine::EventHub>().Subscribe<ZoneEntered>(
        "test", [&](const ZoneEntered& e) { stopsIce.push_back(&e.zone == &wall && e.kind.stops[0] && !e.kind.stops[1]); });
    engine::SceneObject& crate = scene.CreateObject("Crate");
    crate.AddComponent<engine::Rigidbody>().SetKinematic(true);
    crate.AddComponent<engine::BoxCollider>();
    // The crate's contact is judged by stopsIce, which must end with the actor's two entries
    // alone; the Take below discards the journal's lines so far.
    Enter(10, &crate);  // no actor: not published
    Phase("ice");
    actor->Run();
    journal.Take();
    // Shows the order: "running" beside ZoneEntered means it was published before the zone stopped
    // the actor.
    journal.note = [&] { return RunEnded() ? std::string("stopped") : std::string("running"); };
    Enter(10);
    Leave();
    Enter(10);  // spent, and still published
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"ZoneEntered Ostrel::HyperCasualGame::FenceWall | running",
                                                        "RunFailed 0 new | stopped",
                                                        "ZoneEntered Ostrel::HyperCasualGame::FenceWall | stopped"}));
    EXPECT_EQ(stopsIce, (std::vector<bool>{true, true}));
}

TEST_F(ZonesTest, HotAndColdZonesDrawFromTheSharedGeneratorAndAreUsedUp) {
    temperature->SetTemperature(25.0f);
    for (float at : {10.0f, 20.0f, 30.0f}) MakeZone<HotArea>(at);
    for (float at : {10.0f, 20.0f, 30.0f}) Enter(at);
    // Three zones raise 25 by 9 to 11.7 in all, on average 3.0 to 3.9 each.
    EXPECT_GE(temperature->Temperature(), 34.0f);
    EXPECT_LE(temperature->Temperature(), 36.7f);
    // A step of zero seconds ends the frame, and with it the used zones, without letting game time
    // pass.
    engine.Step(0.0f);
    EXPECT_EQ(scene.FindObjectOfType<HotArea>(), nullptr);

    // One degree is so little that a single cold zone takes it below zero, hence the minus sign on
    // the label.
    temperature->SetTemperature(1.0f);
    MakeZone<ColdArea>(40);
    Enter(40);
    EXPECT_TRUE(temperature->IsIce());
    EXPECT_EQ(temperature->label->Text().front(), '-');
    Leave();
    const float after = temperature->Temperature();
    Enter(40);  // the zone went at the end of the frame of its contact
    EXPECT_EQ(temperature->Temperature(), after);
}

TEST_F(ZonesTest, SetTemperatureZonesSetThePhaseOutright) {
    MakeZone<SuperTempArea>(10).value = 100.0f;
    // 100 and 99.9 lie on either side of the border between cloud and water.
    MakeZone<SuperTempArea>(20).value = 99.9f;
    temperature->SetTemperature(25.0f);
    Enter(10);
    EXPECT_TRUE(temperature->IsCloud());
    Advance(0.5f);
    EXPECT_FLOAT_EQ(actor->GetTransform().LocalPosition().y, 5.5f);  // risen
    // Enter also writes y = 0, which brings the risen actor down from 5.5 into a volume that
    // reaches up only to y = 1.
    Enter(20);
    EXPECT_TRUE(temperature->IsWater());
    Advance(0.5f);
    EXPECT_FLOAT_EQ(actor->GetTransform().LocalPosition().y, 1.0f);  // sunk back
}

TEST_F(ZonesTest, APickupEarnsAPointOnceAndIsUsedUp) {
    MakeZone<ScoreArea>(10);
    actor->Run();
    Enter(10);
    EXPECT_EQ(game->Score, 1);
    Leave();
    Enter(10);
    EXPECT_EQ(game->Score, 1);
}

TEST_F(ZonesTest, ADestroyedZoneIgnoresContactsOfItsSurvivingRelay) {
    // With the volume on an object of its own, the trigger and relay outlive the zone destroyed
    // below.
    FenceWall& wall = MakeZone<FenceWall>(10, true);
    scene.Destroy(wall.GetSceneObject());
    engine.Step(0.0f);
    // Without this, a volume that vanished along with the zone would let the test pass for the
    // wrong reason.
    ASSERT_NE(scene.FindObject("Volume"), nullptr);
    Phase("ice");
    actor->Run();
    Enter(10);
    EXPECT_FALSE(RunEnded());
}

TEST_F(ZonesTest, AContactWithoutAGameActorIsIgnoredAndSpendsNothing) {
    MakeZone<FenceWall>(10);
    engine::SceneObject& crate = scene.CreateObject("Crate");
    crate.GetTransform().SetPosition({0, 0, -30});
    crate.AddComponent<engine::Rigidbody>().SetKinematic(true);
    crate.AddComponent<engine::BoxCollider>();
    // Lets physics see the crate outside first, so its contact begins with the move into the
    // volume.
    FixedTick();
    Enter(10, &crate);
    Phase("ice");
    actor->Run();
    Enter(10);
    // The run ends only if the crate's contact left the wall unspent.
    EXPECT_TRUE(RunEnded());
}

TEST_F(ZonesTest, AnActorWithoutATempManagerIsIgnoredByObstaclesAndTemperatureZones) {
    MakeZone<FenceFloor>(10);
    MakeZone<HotArea>(20);
    // Unlike a crate, this one is a GameActor; what it lacks is the temperature that these zones
    // act on.
    GameActor& bare = MakeActor([](engine::SceneObject& object) {
        object.AddComponent<engine::Rigidbody>().SetKinematic(true);
        object.AddComponent<engine::BoxCollider>();
    }, "Bare");
    bare.GetTransform().SetPosition({0, 0, -40});
    FixedTick();
    Enter(10, &bare.GetSceneObject());
    Enter(20, &bare.GetSceneObject());
    bare.GetTransform().SetPosition({0, 0, -40});
    // A used zone would be gone after this frame, so finding it below proves it was left alone.
    engine.Step(0.0f);
    EXPECT_NE(scene.FindObjectOfType<HotArea>(), nullptr);  // not used up

    Phase("water");
    actor->Run();
    Enter(10);  // not spent by the bare actor
    EXPECT_TRUE(RunEnded());
}

}  // namespace
}  // namespace Ostrel::HyperCasualGame
