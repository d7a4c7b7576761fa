#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "app/CoursePlanner.h"
#include "game/zones/ColdArea.h"
#include "game/zones/FanWall.h"
#include "game/zones/FenceFloor.h"
#include "game/zones/FenceWall.h"
#include "game/zones/GoalArea.h"
#include "game/zones/HotArea.h"
#include "game/zones/ScoreArea.h"
#include "game/zones/SuperTempArea.h"

namespace app {
namespace {

namespace zones = Ostrel::HyperCasualGame;

// The kinds the game's own zones tell.
const ZoneKind FenceWall = zones::FenceWall{}.Kind();
const ZoneKind FenceFloor = zones::FenceFloor{}.Kind();
const ZoneKind FanWall = zones::FanWall{}.Kind();
const ZoneKind Hot = zones::HotArea{}.Kind();
const ZoneKind Cold = zones::ColdArea{}.Kind();
const ZoneKind Score = zones::ScoreArea{}.Kind();
const ZoneKind Goal = zones::GoalArea{}.Kind();
ZoneKind Sets(float value) {
    zones::SuperTempArea gate;
    gate.value = value;
    return gate.Kind();
}

PlannedZone Gate(int lane, float z, float value) {
    return {Sets(value), -2.0f + 2.0f * static_cast<float>(lane), 0.9f, z, z + 0.6f, 0};
}
PlannedZone Across(const ZoneKind& kind, float z, int number = 0) { return {kind, 0.0f, 3.0f, z, z + 0.6f, number}; }
PlannedZone InLane(const ZoneKind& kind, int lane, float z) {
    return {kind, -2.0f + 2.0f * static_cast<float>(lane), 0.6f, z, z + 0.6f, 0};
}

TEST(CoursePlannerTest, TakesTheGateWhosePhasePassesTheObstacleAhead) {
    const std::vector<PlannedZone> zones{Gate(0, 10, -15), Gate(1, 10, 45), Gate(2, 10, 130),
                                         Across(FenceFloor, 20)};
    const LaneChoice choice = CoursePlanner{}.Choose(zones, 0.0f, 25.0f, 1, false);
    EXPECT_TRUE(choice.safe);
    EXPECT_NE(choice.lane, 1);  // water falls through a fence floor
}

TEST(CoursePlannerTest, APickupThatMayMissTheThresholdIsNotTrusted) {
    // From 96 a hot pickup gives 99 to 99.9: still water, which the fence floor stops.
    const std::vector<PlannedZone> zones{InLane(Hot, 0, 10), Across(FenceFloor, 20)};
    EXPECT_FALSE(CoursePlanner{}.Choose(zones, 0.0f, 96.0f, 1, false).safe);
    EXPECT_TRUE(CoursePlanner{}.Choose(zones, 0.0f, 97.0f, 1, false).safe);
}

TEST(CoursePlannerTest, CollectsPickupsWhenItCostsNothingAndStaysInsideARow) {
    const std::vector<PlannedZone> zones{InLane(Score, 2, 10)};
    EXPECT_EQ(CoursePlanner{}.Choose(zones, 0.0f, 25.0f, 1, false).lane, 2);
    EXPECT_EQ(CoursePlanner{}.Choose(zones, 9.8f, 25.0f, 1, false).lane, 1);  // already in the row
}

TEST(CoursePlannerTest, PastTheGoalLineObstaclesAreNoThreat) {
    const std::vector<PlannedZone> zones{Across(FenceWall, 10)};
    EXPECT_FALSE(CoursePlanner{}.Choose(zones, 0.0f, -5.0f, 1, false).safe);
    EXPECT_TRUE(CoursePlanner{}.Choose(zones, 0.0f, -5.0f, 1, true).safe);
}

TEST(CoursePlannerTest, SabotageSeeksIceForTheChosenFenceWall) {
    const std::vector<PlannedZone> zones{Gate(0, 10, 40), Gate(1, 10, 50), Gate(2, 10, -10),
                                         Across(FenceWall, 20, 1)};
    CoursePlanner planner;
    planner.sabotageFenceWall = 1;
    EXPECT_EQ(planner.Choose(zones, 0.0f, 25.0f, 1, false).lane, 2);
}

TEST(CoursePlannerTest, PathsThatMeetInALaneStayApartWhileTheirRangesOrSafetyDiffer) {
    // From 0.5: a gate of 4.4 (lane 0) or a hot pickup to 3.5..4.4 (lane 1), then lane 1
    // past two ice gates, a cold patch and a fence wall. Only the gate's range, whose top
    // is the pickup's, stays clear of ice.
    const float top = 0.5f + 3.9f;
    const std::vector<PlannedZone> ranges{Gate(0, 10, top),
                                          InLane(Hot, 1, 10),
                                          Gate(0, 20, -15),
                                          Gate(2, 20, -15),
                                          Across(Cold, 30),
                                          Across(FenceWall, 40, 1)};
    const LaneChoice throughTheGate = CoursePlanner{}.Choose(ranges, 0.0f, 0.5f, 1, false);
    EXPECT_EQ(throughTheGate.lane, 0);
    EXPECT_TRUE(throughTheGate.safe);
    // The same near cloud: from 99.5 a gate of 95.6 or a cold pickup to 95.6..96.5, then a
    // hot patch and a fan wall. Only the gate's range, whose bottom is the pickup's, passes.
    const float bottom = 99.5f - 3.9f;
    const std::vector<PlannedZone> tops{Gate(0, 10, bottom),
                                        InLane(Cold, 1, 10),
                                        Gate(0, 20, 130),
                                        Gate(2, 20, 130),
                                        Across(Hot, 30),
                                        Across(FanWall, 40)};
    const LaneChoice belowCloud = CoursePlanner{}.Choose(tops, 0.0f, 99.5f, 1, false);
    EXPECT_EQ(belowCloud.lane, 0);
    EXPECT_TRUE(belowCloud.safe);

    // As ice no path is safe: then the most pickups, though one path stays safe longer.
    const std::vector<PlannedZone> safety{InLane(FenceWall, 0, 10), InLane(Score, 0, 10),
                                          InLane(Score, 1, 20), Across(FenceWall, 30, 2)};
    const LaneChoice mostPickups = CoursePlanner{}.Choose(safety, 0.0f, -15.0f, 1, false);
    EXPECT_EQ(mostPickups.lane, 0);
    EXPECT_EQ(mostPickups.pickups, 2);
}

// Whether an obstacle lets the whole range pass, phase by phase.
bool Passes(const ZoneKind& obstacle, TemperatureRange r) {
    if (obstacle.stops[0] && r.low < 0.1f) return false;                            // some ice
    if (obstacle.stops[1] && !(r.high < 0.1f || r.low > 99.9f)) return false;       // some water
    return !(obstacle.stops[2] && r.high > 99.9f);                                   // some cloud
}

// Every lane path through the rows ahead, scored as the planner scores them: the
// reference the row-by-row search must agree with.
struct ExhaustiveChoice {
    LaneChoice choice;
    bool sabotaged = false;
};
ExhaustiveChoice Exhaustive(const CoursePlanner& planner, const std::vector<PlannedZone>& zones, float actorZ,
                            float temperature, int currentLane, bool goaled) {
    std::vector<std::vector<const PlannedZone*>> rows;
    float rowEnd = 0.0f;
    int obstacles = 0;
    for (const PlannedZone& zone : zones) {
        if (zone.zMax < actorZ - 0.5f) continue;
        if (rows.empty() || zone.zMin > rowEnd) {
            if (obstacles >= 2 || rows.size() >= 9) break;
            rows.emplace_back();
            rowEnd = zone.zMax;
        }
        rows.back().push_back(&zone);
        rowEnd = std::max(rowEnd, zone.zMax);
        obstacles += zone.kind.IsObstacle();
    }
    ExhaustiveChoice best{{currentLane, true, 0}};
    if (rows.empty()) return best;
    const bool inside = actorZ + planner.actorHalfWidth > rows[0].front()->zMin;
    int bestChanges = 0;
    bool have = false;
    const int paths = static_cast<int>(std::pow(3, rows.size()));
    for (int path = 0; path < paths; ++path) {
        std::vector<int> lanes;
        for (int code = path, r = 0; r < static_cast<int>(rows.size()); ++r, code /= 3) lanes.push_back(code % 3);
        if (inside && lanes[0] != currentLane) continue;
        TemperatureRange range{temperature, temperature};
        bool safe = true, sabotaged = false, past = goaled;
        int pickups = 0, changes = 0, previous = currentLane;
        for (size_t r = 0; r < rows.size(); ++r) {
            changes += lanes[r] != previous;
            previous = lanes[r];
            for (const PlannedZone* zone : rows[r]) {
                if (!planner.Touches(*zone, lanes[r])) continue;
                const ZoneKind& kind = zone->kind;
                if (kind.change == ZoneKind::Change::Set) range = {kind.low, kind.low};
                if (kind.change == ZoneKind::Change::Shift) range = {range.low + kind.low, range.high + kind.high};
                if (kind.points > 0) ++pickups;
                if (kind.goalLine) past = true;
                if (!kind.IsObstacle()) continue;
                // Only fence walls are numbered: met as ice for sure.
                if (planner.sabotageFenceWall > 0 && zone->obstacleNumber == planner.sabotageFenceWall)
                    sabotaged = range.high < 0.1f;
                else if (!past && !Passes(kind, range))
                    safe = false;
            }
        }
        const auto key = std::make_tuple(sabotaged, safe, pickups, -changes);
        if (!have || key > std::make_tuple(best.sabotaged, best.choice.safe, best.choice.pickups, -bestChanges)) {
            have = true;
            best = {{lanes[0], safe, pickups}, sabotaged};
            bestChanges = changes;
        }
    }
    return best;
}

// A course of rows: pickups and gates in some lanes, or an obstacle or the goal across
// them all, with temperatures near the phase thresholds so that ranges decide.
std::vector<PlannedZone> RandomCourse(std::mt19937& random) {
    const ZoneKind inLane[] = {Sets(0.0f), Hot, Cold, Score, Goal};  // the first is a gate
    const ZoneKind across[] = {FenceWall, FenceFloor, FanWall, Goal};
    const float temperatures[] = {-15.0f, -3.5f, -0.5f, 3.5f, 25.0f, 96.5f, 98.0f, 103.0f, 130.0f};
    std::vector<PlannedZone> zones;
    int fenceWalls = 0;
    for (int row = 0; row < 10; ++row) {
        const float z = 5.0f + 4.0f * static_cast<float>(row);
        if (random() % 10 < 3) {
            PlannedZone zone = Across(across[random() % std::size(across)], z);
            if (zone.kind.stops[0]) zone.obstacleNumber = ++fenceWalls;
            zones.push_back(zone);
            continue;
        }
        for (int lane = 0; lane < 3; ++lane) {
            if (random() % 4 == 0) continue;
            const size_t kind = random() % std::size(inLane);
            PlannedZone zone = InLane(inLane[kind], lane, z + 0.1f * static_cast<float>(lane));
            const float value = temperatures[random() % std::size(temperatures)];
            if (kind == 0) zone.kind = Sets(value);
            zones.push_back(zone);
        }
    }
    return zones;
}

TEST(CoursePlannerTest, ChoosesAsTheBestOfEveryLanePathWould) {
    const float temperatures[] = {-3.0f, 0.5f, 3.5f, 25.0f, 96.5f, 98.0f, 99.95f, 103.0f};
    std::mt19937 random(11);
    CoursePlanner planner;
    for (int course = 0; course < 600; ++course) {
        const std::vector<PlannedZone> zones = RandomCourse(random);
        planner.sabotageFenceWall = course % 5 == 0 ? 1 : 0;
        const float actorZ = course % 4 == 0 ? 5.2f : 0.0f;  // sometimes inside the first row
        const float temperature = temperatures[random() % std::size(temperatures)];
        const int lane = static_cast<int>(random() % 3);
        const bool goaled = course % 7 == 0;
        const ExhaustiveChoice expected = Exhaustive(planner, zones, actorZ, temperature, lane, goaled);
        const LaneChoice got = planner.Choose(zones, actorZ, temperature, lane, goaled);
        SCOPED_TRACE(course);
        ASSERT_EQ(got.lane, expected.choice.lane);
        ASSERT_EQ(got.safe, expected.choice.safe);
        ASSERT_EQ(got.pickups, expected.choice.pickups);
    }
}

// Zones sorted by where they begin: a long one (10 to 30) ends beyond the short ones after
// it, which the place between their ends has passed while it has not passed the long one.
TEST(ZoneReachTest, FindsTheFirstZoneThePlaceHasNotPassedTheEndOf) {
    const std::vector<PlannedZone> zones{Across(Score, 0), {Score, 0, 1, 10, 30, 0}, Across(Score, 12),
                                         Across(Score, 20), Across(Score, 40)};
    struct Case {
        float z;
        size_t first;
    };
    const Case cases[] = {
        {-5.0f, 0}, {0.6f, 0},  // at a zone's end it is not past it yet
        {0.7f, 1},  {15.0f, 1}, {30.0f, 1}, {30.1f, 4}, {40.6f, 4}, {41.0f, 5},
    };
    ZoneReach reach;
    reach.Reset(zones);
    for (const Case& c : cases) EXPECT_EQ(reach.FirstNotEndedBefore(c.z), c.first) << "z " << c.z;
    reach.Reset({});
    EXPECT_EQ(reach.FirstNotEndedBefore(0.0f), 0u);
}

}  // namespace
}  // namespace app
