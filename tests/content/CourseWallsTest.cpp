// The course's side walls on the real game: whatever its phase, the character steered
// far to a side stays on the floor, and so still meets the obstacles that span it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "GameSceneFixture.h"
#include "content/CourseLayout.h"
#include "content/CoursePieces.h"
#include "game/GameManager.h"
#include "game/temperature/TempManager.h"
#include "presentation/dialogs/HcgResultModal.h"
#include "ui/dialogs/ModalManager.h"

namespace Ostrel {
namespace {

using HyperCasualGame::GameManager;
using HyperCasualGame::TempManager;

struct SideCase {
    const char* name;
    float dragPixels;  // far beyond the wall on that side
};

class CourseWallsTest : public GameSceneFixture, public ::testing::WithParamInterface<SideCase> {
protected:
    // A course of one middle piece: cloud, water and ice gates, then a fan wall across it.
    void StartOnTheFanWallPiece() {
        Start();
        GameManager& game = *GameManager::Instance();
        const auto& pool = content::GetCoursePieces().middle;
        const auto piece =
            std::find_if(pool.begin(), pool.end(), [](const auto& p) { return p.Name() == "FanWallGates"; });
        ASSERT_NE(piece, pool.end());
        game.groundManager->useStaticStage = true;
        game.groundManager->staticStageGroundUnits = {*piece};
        game.GameReset();
        Play();
    }
    engine::Vec3 Player() const { return GameManager::Instance()->Player()->GetTransform().Position(); }
    TempManager& Temperature() const {
        return *GameManager::Instance()->Player()->GetGameActorComponent<TempManager>();
    }
};

TEST_P(CourseWallsTest, ACloudSteeredFarToASideStaysOnTheFloorAndMeetsTheFanWall) {
    StartOnTheFanWallPiece();
    // Into the left lane, whose gate makes a cloud.
    Drag(540, 1200, -100);
    float widest = 0.0f;
    const auto watch = [&] {
        widest = std::max(widest, std::abs(Player().x));
        return false;
    };
    ASSERT_TRUE(RunUntil(
        [&] { return watch() || (Temperature().IsCloud() && Player().y > TempManager::CloudHeight - 0.01f); },
        300))
        << "no cloud; x " << Player().x;

    Drag(540, 1200, GetParam().dragPixels);
    const bool failed =
        RunUntil([&] { return watch() || ModalManager::IsModalOpened<HcgResultModal>(); }, 600);
    const float floorSide = 0.5f * content::course::FloorWidth - 0.5f;  // the character's half width inside
    EXPECT_LE(widest, floorSide + 1e-3f);
    EXPECT_NEAR(std::abs(Player().x), floorSide, 1e-3f);
    ASSERT_TRUE(failed) << "the run went on past the fan wall at x " << Player().x;
    EXPECT_FALSE(GameManager::Instance()->Goaled);
    EXPECT_EQ(LabelText("ResultLabel"), "Failed");
}

INSTANTIATE_TEST_SUITE_P(Sides, CourseWallsTest,
                         ::testing::Values(SideCase{"Left", -1000.0f}, SideCase{"Right", 1000.0f}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace Ostrel
