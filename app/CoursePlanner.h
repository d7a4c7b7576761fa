// CoursePlanner: which lane to take through the zones ahead.
//
// The planner sees the course as a player does: the place of every zone ahead and what
// it does, as the zone's kind tells it. Over the rows of zones up to the second obstacle ahead it follows the
// temperature as a range (the hot and cold pickups add a random 3 to 3.9 degrees) and
// looks for the lane path that meets each obstacle in a phase that passes for every
// outcome of that range; of those, the one that collects the most score pickups, then
// the one that changes lanes least, then the lowest path (the last row's lane weighing
// most). It finds it row by row: paths that end a row in the same lane, range and flags
// have the same future, so only the best of them is carried on.
#pragma once

#include <vector>

#include "game/zones/ZoneKind.h"

namespace app {

using Ostrel::HyperCasualGame::ZoneKind;

struct PlannedZone {
    ZoneKind kind;
    float x = 0.0f;          // centre across the course
    float halfWidth = 0.0f;  // half its width across the course
    float zMin = 0.0f;       // where it begins and ends along the course
    float zMax = 0.0f;
    int obstacleNumber = 0;  // obstacles that stop ice: 1 for the first on the course, 2 for the next...
};

// Where a place stands among zones sorted by zMin: the first zone whose end it has not
// passed. A long zone may end beyond the shorter ones after it, so the search halves over
// the furthest end reached up to each zone rather than over the ends themselves.
class ZoneReach {
public:
    void Reset(const std::vector<PlannedZone>& zones);
    // The first zone with zMax >= z; the zones' count when every one ends before z.
    size_t FirstNotEndedBefore(float z) const;

private:
    std::vector<float> reach_;  // the furthest zMax of the zones up to each one
};

struct TemperatureRange {
    float low = 0.0f;
    float high = 0.0f;
};

struct LaneChoice {
    int lane = 1;       // index into the lanes
    bool safe = false;  // every obstacle ahead is met in a phase that passes
    int pickups = 0;
};

class CoursePlanner {
public:
    std::vector<float> laneX{-2.0f, 0.0f, 2.0f};
    float actorHalfWidth = 0.5f;
    // When above 0: meet that obstacle that stops ice (a fence wall) as ice on purpose,
    // for tests of the failure path.
    int sabotageFenceWall = 0;

    // The lane for the next row of zones ahead of `actorZ` (zones sorted by zMin).
    // `goaled`: past the goal line, where obstacles clear the run instead of failing it.
    LaneChoice Choose(const std::vector<PlannedZone>& zones, float actorZ, float temperature, int currentLane,
                      bool goaled);

    // Whether a zone in a lane is touched by the actor standing in it.
    bool Touches(const PlannedZone& zone, int lane) const;

private:
    // Paths through the rows so far, one per lane, range and flags.
    struct PathState {
        int lane = 1;
        TemperatureRange range;
        bool goaled = false;
        bool sabotaged = false;
        bool safe = true;
        int pickups = 0;
        int laneChanges = 0;
        int path = 0;  // the lanes so far as digits, the first row's the lowest
    };

    // Whether two paths have the same future: the rest of the course treats them alike.
    static bool SameFuture(const PathState& a, const PathState& b);
    // Sabotage outranks safety; then safety, pickups, fewest changes, the lowest path.
    static bool Better(const PathState& a, const PathState& b);
    void SplitRows(const std::vector<PlannedZone>& zones, float actorZ);
    // Follows a path through one row in a lane.
    PathState Through(const PathState& from, size_t row, int lane) const;

    // Kept between calls so that planning allocates nothing once warm.
    std::vector<const PlannedZone*> rowZones_;
    std::vector<size_t> rowStarts_;  // where each row's zones begin in rowZones_
    std::vector<PathState> paths_, nextPaths_;
};

}  // namespace app
