/*
 * Picks a lane by searching every lane sequence over the next few rows of zones. Choose has
 * SplitRows group the zones into rows, then extends each kept path through each row with Through,
 * merges paths that SameFuture finds alike, and takes the best by Better. The row lists and path
 * lists are members reused between calls, and rowZones_ points into the caller's zones, so it
 * holds good only while that vector is unchanged. ZoneReach answers separately which zone a
 * position has reached. Both need zones sorted by zMin.
 */
#include "app/CoursePlanner.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr int HorizonObstacles = 2;
constexpr size_t MaxRows = 9;

}  // namespace

// Keeps a running maximum so that the values never fall, which the binary search below depends on.
// Zones ending at 10, 4 and 12 give 10, 10, 12.
void ZoneReach::Reset(const std::vector<PlannedZone>& zones) {
    reach_.clear();
    for (const PlannedZone& zone : zones)
        reach_.push_back(reach_.empty() ? zone.zMax : std::max(reach_.back(), zone.zMax));
}

size_t ZoneReach::FirstNotEndedBefore(float z) const {
    // With reaches 10, 10, 12, z = 6 gives index 0 and z = 11 gives index 2.
    const auto first =
        std::partition_point(reach_.begin(), reach_.end(), [z](float reach) { return reach < z; });
    return static_cast<size_t>(first - reach_.begin());
}

bool CoursePlanner::Touches(const PlannedZone& zone, int lane) const {
    // Strict, so edges that merely meet do not touch: a zone at x = 2 with half width 1 is 2 from
    // the middle lane, beyond 1 + 0.5.
    return std::abs(laneX[static_cast<size_t>(lane)] - zone.x) < zone.halfWidth + actorHalfWidth;
}

bool CoursePlanner::SameFuture(const PathState& a, const PathState& b) {
    // Sabotage needs no place here: its one zone lies in a row every path has passed, so
    // where it differs it is final, and it ranks first anyway.
    return a.lane == b.lane && a.range.low == b.range.low && a.range.high == b.range.high &&
           a.goaled == b.goaled && a.safe == b.safe;
}

bool CoursePlanner::Better(const PathState& a, const PathState& b) {
    if (a.sabotaged != b.sabotaged) return a.sabotaged;
    if (a.safe != b.safe) return a.safe;
    if (a.pickups != b.pickups) return a.pickups > b.pickups;
    if (a.laneChanges != b.laneChanges) return a.laneChanges < b.laneChanges;
    return a.path < b.path;
}

// Zones that overlap along the course form one row: the actor meets them together.
void CoursePlanner::SplitRows(const std::vector<PlannedZone>& zones, float actorZ) {
    constexpr float ActorHalfDepth = 0.5f;
    rowZones_.clear();
    rowStarts_.clear();
    int obstacles = 0;
    float rowZMax = 0.0f;
    for (const PlannedZone& zone : zones) {
        if (zone.zMax < actorZ - ActorHalfDepth) continue;  // passed
        if (rowStarts_.empty() || zone.zMin > rowZMax) {
            // Tested only when a row would begin, so a row is never cut short, even if it holds
            // more obstacles than the horizon.
            if (obstacles >= HorizonObstacles || rowStarts_.size() >= MaxRows) break;
            rowStarts_.push_back(rowZones_.size());
            rowZMax = zone.zMax;
        }
        rowZones_.push_back(&zone);
        rowZMax = std::max(rowZMax, zone.zMax);
        if (zone.kind.IsObstacle()) ++obstacles;
    }
    // A closing entry, so row i always spans starts i to i + 1; with no zones ahead it is the only
    // entry and Choose sees zero rows.
    rowStarts_.push_back(rowZones_.size());
}

CoursePlanner::PathState CoursePlanner::Through(const PathState& from, size_t row, int lane) const {
    PathState to = from;
    if (lane != from.lane) ++to.laneChanges;
    to.lane = lane;
    for (size_t i = rowStarts_[row]; i < rowStarts_[row + 1]; ++i) {
        const PlannedZone& zone = *rowZones_[i];
        if (!Touches(zone, lane)) continue;
        const ZoneKind& kind = zone.kind;
        TemperatureRange& range = to.range;
        if (kind.change == ZoneKind::Change::Set) range = {kind.low, kind.low};
        // The ends move separately: 25 to 25 shifted by 3 to 3.9 becomes 28 to 28.9.
        if (kind.change == ZoneKind::Change::Shift) range = {range.low + kind.low, range.high + kind.high};
        if (kind.points > 0) ++to.pickups;
        if (kind.goalLine) to.goaled = true;
        if (!kind.IsObstacle()) continue;
        // The test against 0 matters, since obstacles that do not stop ice carry number 0.
        if (sabotageFenceWall > 0 && zone.obstacleNumber == sabotageFenceWall) {
            to.sabotaged = kind.StopsAll(range.low, range.high);
        } else if (!to.goaled && !kind.LetsPass(range.low, range.high)) {
            // An unsafe path is still carried on, so there is a lane to return when no path is
            // safe.
            to.safe = false;
        }
    }
    return to;
}

LaneChoice CoursePlanner::Choose(const std::vector<PlannedZone>& zones, float actorZ, float temperature,
                                 int currentLane, bool goaled) {
    SplitRows(zones, actorZ);
    const size_t rows = rowStarts_.size() - 1;
    if (rows == 0) return {currentLane, true, 0};

    const int laneCount = static_cast<int>(laneX.size());
    // Inside a row already: changing lanes now could brush a neighbour's gate.
    const bool insideFirstRow = actorZ + actorHalfWidth > rowZones_.front()->zMin;
    paths_.clear();
    PathState start;
    start.lane = currentLane;
    start.range = {temperature, temperature};
    start.goaled = goaled;
    paths_.push_back(start);
    int place = 1;  // the weight of this row's lane in a path's number
    for (size_t row = 0; row < rows; ++row, place *= laneCount) {
        nextPaths_.clear();
        for (const PathState& from : paths_) {
            for (int lane = 0; lane < laneCount; ++lane) {
                if (row == 0 && insideFirstRow && lane != currentLane) continue;
                PathState to = Through(from, row, lane);
                // Lanes 2, 0, 1 over three rows make 2 + 0 * 3 + 1 * 9 = 11, and 11 % 3 gives back
                // 2, the lane to take now.
                to.path += lane * place;
                auto same = std::find_if(nextPaths_.begin(), nextPaths_.end(),
                                         [&](const PathState& kept) { return SameFuture(kept, to); });
                if (same == nextPaths_.end())
                    nextPaths_.push_back(to);
                else if (Better(to, *same))
                    *same = to;
            }
        }
        paths_.swap(nextPaths_);
    }
    const PathState& best = *std::min_element(paths_.begin(), paths_.end(), Better);
    return {best.path % laneCount, best.safe, best.pickups};
}

}  // namespace app
