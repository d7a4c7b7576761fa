// A course laid again over the pieces of the last run: every zone meets the next run as
// new, whether the last run spent it, used it up or never reached it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PieceTemplates.h"
#include "RunFixture.h"
#include "game/course/GroundManager.h"
#include "game/zones/FenceWall.h"
#include "game/zones/GoalArea.h"
#include "game/zones/HotArea.h"
#include "game/zones/ScoreArea.h"

namespace Ostrel::HyperCasualGame {
namespace {

struct ZoneCase {
    const char* name;
    std::function<CourseZone&(engine::SceneObject&)> add;
    bool separateVolume = false;  // the trigger volume and relay on a sibling of the zone
};

template <class Zone>
ZoneCase Case(const char* name, bool separateVolume = false) {
    return {name, [](engine::SceneObject& object) -> CourseZone& { return object.AddComponent<Zone>(); },
            separateVolume};
}

class CoursePiecesAcrossResetsTest : public RunFixture, public ::testing::WithParamInterface<ZoneCase> {
protected:
    CoursePiecesAcrossResetsTest() {
        scene.Build([&] { manager = &scene.CreateObject("GroundManager").AddComponent<GroundManager>(); });
        manager->startGroundUnit = MakePiece("Start", 4, 10);
        manager->goalGroundUnit = MakePiece("Goal", 4, 10);
        manager->useStaticStage = true;
        // Two pieces with the zone: the run reaches only the first.
        const PieceTemplate zoned = MakePiece("Zoned", 4, 10, [zoneCase = GetParam()](engine::SceneObject& root) {
            engine::Scene& s = engine::Engine::Current().GetScene();
            engine::SceneObject& object = s.CreateObject("Zone", &root.GetTransform());
            engine::SceneObject& volume = zoneCase.separateVolume ? s.CreateObject("Volume", &root.GetTransform()) : object;
            volume.AddComponent<engine::BoxCollider>(engine::Vec3(2.0f)).SetTrigger(true);
            auto& relay = volume.AddComponent<CollisionEventListener>();
            zoneCase.add(object).listener = relay;
        });
        manager->staticStageGroundUnits = {zoned, zoned};
        temperature->SetTemperature(25.0f);  // water: the fence wall is spent, not fatal
    }
    void Reset() {
        actor->GetTransform().SetPosition({0, 0, -50});
        manager->ResetGame();
        FixedTick();
    }
    // The zone of the `index`th piece of the course, or none.
    CourseZone* ZoneOfPiece(int index) const {
        int seen = 0;
        for (engine::Transform* piece : manager->GetTransform().Children()) {
            if (!piece->GetSceneObject().IsAlive()) continue;
            if (seen++ == index) return piece->GetSceneObject().GetComponentInChildren<CourseZone>();
        }
        return nullptr;
    }
    void Touch(CourseZone& zone) {
        actor->GetTransform().SetPosition(zone.GetTransform().Position());
        FixedTick();
    }
    // Spent, or used up and gone.
    static bool Acted(const engine::Ref<CourseZone>& zone) { return !zone || zone->IsSpent(); }

    GroundManager* manager = nullptr;
};

TEST_P(CoursePiecesAcrossResetsTest, AZoneTheLastRunTouchedIsNewAgainAtItsPlace) {
    Reset();
    const engine::Ref<CourseZone> touched = ZoneOfPiece(1);
    ASSERT_TRUE(touched);
    const engine::Vec3 place = touched->GetTransform().Position();
    Touch(*touched);
    ASSERT_TRUE(Acted(touched)) << "the run did not reach the zone";
    const int score = game->Score;

    Reset();
    for (int piece : {1, 2}) {
        CourseZone* zone = ZoneOfPiece(piece);
        ASSERT_NE(zone, nullptr) << "piece " << piece;
        EXPECT_FALSE(zone->IsSpent()) << "piece " << piece;
    }
    const engine::Ref<CourseZone> again = ZoneOfPiece(1);
    EXPECT_EQ(again->GetTransform().Position(), place);
    game->Goaled = false;
    Touch(*again);
    EXPECT_TRUE(Acted(again)) << "the new run's contact did not reach the zone";
    const std::string kind = GetParam().name;
    if (kind.starts_with("ScoreArea")) {
        EXPECT_EQ(game->Score, score + 1);
    }
    if (kind == "GoalArea") {
        EXPECT_TRUE(game->Goaled);
    }
}

const ZoneCase zoneCases[] = {Case<ScoreArea>("ScoreArea"), Case<ScoreArea>("ScoreAreaOnASeparateVolume", true),
                              Case<HotArea>("HotArea"), Case<GoalArea>("GoalArea"), Case<FenceWall>("FenceWall")};

INSTANTIATE_TEST_SUITE_P(SpentOrUsedUp, CoursePiecesAcrossResetsTest, ::testing::ValuesIn(zoneCases),
                         [](const ::testing::TestParamInfo<ZoneCase>& zone) { return std::string(zone.param.name); });

}  // namespace
}  // namespace Ostrel::HyperCasualGame
