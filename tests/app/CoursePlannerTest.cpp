#include <gtest/gtest.h>

#include "app/CoursePlanner.h"

namespace app {
namespace {

PlannedZone Gate(int lane, float z, float value) {
    return {ZoneKind::Set, -2.0f + 2.0f * static_cast<float>(lane), 0.9f, z, z + 0.6f, value, 0};
}
PlannedZone Across(ZoneKind kind, float z, int number = 0) { return {kind, 0.0f, 3.0f, z, z + 0.6f, 0.0f, number}; }
PlannedZone InLane(ZoneKind kind, int lane, float z) {
    return {kind, -2.0f + 2.0f * static_cast<float>(lane), 0.6f, z, z + 0.6f, 0.0f, 0};
}

TEST(CoursePlannerTest, ObstaclesPassOnlyRangesWhollyInAHarmlessPhase) {
    const struct {
        ZoneKind obstacle;
        TemperatureRange range;
        bool passes;
    } cases[] = {
        {ZoneKind::FenceWall, {0.1f, 0.1f}, true},      {ZoneKind::FenceWall, {0.05f, 3.0f}, false},
        {ZoneKind::FenceFloor, {-5.0f, 0.09f}, true},   {ZoneKind::FenceFloor, {99.9f, 99.9f}, false},
        {ZoneKind::FenceFloor, {100.0f, 103.9f}, true}, {ZoneKind::FanWall, {99.9f, 99.9f}, true},
        {ZoneKind::FanWall, {97.0f, 100.9f}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CoursePlanner::Passes(c.obstacle, c.range), c.passes)
            << static_cast<int>(c.obstacle) << " " << c.range.low << ".." << c.range.high;
}

TEST(CoursePlannerTest, TakesTheGateWhosePhasePassesTheObstacleAhead) {
    const std::vector<PlannedZone> zones{Gate(0, 10, -15), Gate(1, 10, 45), Gate(2, 10, 130),
                                         Across(ZoneKind::FenceFloor, 20)};
    const LaneChoice choice = CoursePlanner{}.Choose(zones, 0.0f, 25.0f, 1, false);
    EXPECT_TRUE(choice.safe);
    EXPECT_NE(choice.lane, 1);  // water falls through a fence floor
}

TEST(CoursePlannerTest, APickupThatMayMissTheThresholdIsNotTrusted) {
    // From 96 a hot pickup gives 99 to 99.9: still water, which the fence floor stops.
    const std::vector<PlannedZone> zones{InLane(ZoneKind::Hot, 0, 10), Across(ZoneKind::FenceFloor, 20)};
    EXPECT_FALSE(CoursePlanner{}.Choose(zones, 0.0f, 96.0f, 1, false).safe);
    EXPECT_TRUE(CoursePlanner{}.Choose(zones, 0.0f, 97.0f, 1, false).safe);
}

TEST(CoursePlannerTest, CollectsPickupsWhenItCostsNothingAndStaysInsideARow) {
    const std::vector<PlannedZone> zones{InLane(ZoneKind::Score, 2, 10)};
    EXPECT_EQ(CoursePlanner{}.Choose(zones, 0.0f, 25.0f, 1, false).lane, 2);
    EXPECT_EQ(CoursePlanner{}.Choose(zones, 9.8f, 25.0f, 1, false).lane, 1);  // already in the row
}

TEST(CoursePlannerTest, PastTheGoalLineObstaclesAreNoThreat) {
    const std::vector<PlannedZone> zones{Across(ZoneKind::FenceWall, 10)};
    EXPECT_FALSE(CoursePlanner{}.Choose(zones, 0.0f, -5.0f, 1, false).safe);
    EXPECT_TRUE(CoursePlanner{}.Choose(zones, 0.0f, -5.0f, 1, true).safe);
}

TEST(CoursePlannerTest, SabotageSeeksIceForTheChosenFenceWall) {
    const std::vector<PlannedZone> zones{Gate(0, 10, 40), Gate(1, 10, 50), Gate(2, 10, -10),
                                         Across(ZoneKind::FenceWall, 20, 1)};
    CoursePlanner planner;
    planner.sabotageFenceWall = 1;
    EXPECT_EQ(planner.Choose(zones, 0.0f, 25.0f, 1, false).lane, 2);
}

}  // namespace
}  // namespace app
