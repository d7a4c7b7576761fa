#include "app/CoursePlanner.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr float IceBelow = 0.1f;
constexpr float CloudAbove = 99.9f;
constexpr int HorizonObstacles = 2;
constexpr size_t MaxRows = 9;  // 3^9 paths at most

bool IsObstacle(ZoneKind kind) {
    return kind == ZoneKind::FenceWall || kind == ZoneKind::FenceFloor || kind == ZoneKind::FanWall;
}

struct Row {
    std::vector<const PlannedZone*> zones;
    float zMax = 0.0f;
};

// Zones that overlap along the course form one row: the actor meets them together.
std::vector<Row> RowsAhead(const std::vector<PlannedZone>& zones, float actorZ, float actorHalfDepth) {
    std::vector<Row> rows;
    int obstacles = 0;
    for (const PlannedZone& zone : zones) {
        if (zone.zMax < actorZ - actorHalfDepth) continue;  // passed
        if (rows.empty() || zone.zMin > rows.back().zMax) {
            if (obstacles >= HorizonObstacles || rows.size() >= MaxRows) break;
            rows.push_back({});
        }
        rows.back().zones.push_back(&zone);
        rows.back().zMax = std::max(rows.back().zMax, zone.zMax);
        if (IsObstacle(zone.kind)) ++obstacles;
    }
    return rows;
}

struct Outcome {
    bool safe = true;
    bool sabotaged = false;
    int pickups = 0;
    int laneChanges = 0;
};

}  // namespace

bool CoursePlanner::Touches(const PlannedZone& zone, int lane) const {
    return std::abs(laneX[static_cast<size_t>(lane)] - zone.x) < zone.halfWidth + actorHalfWidth;
}

bool CoursePlanner::Passes(ZoneKind obstacle, TemperatureRange r) {
    switch (obstacle) {
        case ZoneKind::FenceWall:
            return r.low >= IceBelow;  // never ice
        case ZoneKind::FenceFloor:
            return r.high < IceBelow || r.low > CloudAbove;  // never water
        case ZoneKind::FanWall:
            return r.high <= CloudAbove;  // never cloud
        default:
            return true;
    }
}

LaneChoice CoursePlanner::Choose(const std::vector<PlannedZone>& zones, float actorZ, float temperature,
                                 int currentLane, bool goaled) const {
    const std::vector<Row> rows = RowsAhead(zones, actorZ, 0.5f);
    LaneChoice best{currentLane, true, 0};
    if (rows.empty()) return best;

    const int laneCount = static_cast<int>(laneX.size());
    size_t paths = 1;
    for (size_t i = 0; i < rows.size(); ++i) paths *= static_cast<size_t>(laneCount);

    Outcome bestOutcome;
    bool haveBest = false;
    // Inside a row already: changing lanes now could brush a neighbour's gate.
    float firstZMin = rows[0].zones.front()->zMin;
    for (const PlannedZone* zone : rows[0].zones) firstZMin = std::min(firstZMin, zone->zMin);
    const bool insideFirstRow = actorZ + actorHalfWidth > firstZMin;
    std::vector<int> lanes(rows.size());
    for (size_t path = 0; path < paths; ++path) {
        size_t code = path;
        for (size_t r = 0; r < rows.size(); ++r) {
            lanes[r] = static_cast<int>(code % static_cast<size_t>(laneCount));
            code /= static_cast<size_t>(laneCount);
        }
        if (insideFirstRow && lanes[0] != currentLane) continue;
        Outcome o;
        TemperatureRange range{temperature, temperature};
        bool wasGoaled = goaled;
        int previous = currentLane;
        for (size_t r = 0; r < rows.size(); ++r) {
            if (lanes[r] != previous) ++o.laneChanges;
            previous = lanes[r];
            for (const PlannedZone* zone : rows[r].zones) {
                if (!Touches(*zone, lanes[r])) continue;
                switch (zone->kind) {
                    case ZoneKind::Set:
                        range = {zone->value, zone->value};
                        break;
                    case ZoneKind::Hot:
                        range = {range.low + 3.0f, range.high + 3.9f};
                        break;
                    case ZoneKind::Cold:
                        range = {range.low - 3.9f, range.high - 3.0f};
                        break;
                    case ZoneKind::Score:
                        ++o.pickups;
                        break;
                    case ZoneKind::Goal:
                        wasGoaled = true;
                        break;
                    case ZoneKind::Finish:
                        break;
                    default:
                        if (sabotageFenceWall > 0 && zone->obstacleNumber == sabotageFenceWall) {
                            o.sabotaged = range.high < IceBelow;
                        } else if (!wasGoaled && !Passes(zone->kind, range)) {
                            o.safe = false;
                        }
                }
            }
        }
        // Sabotage outranks safety; then safety, pickups, fewest changes, the lowest path.
        auto better = [](const Outcome& a, const Outcome& b) {
            if (a.sabotaged != b.sabotaged) return a.sabotaged;
            if (a.safe != b.safe) return a.safe;
            if (a.pickups != b.pickups) return a.pickups > b.pickups;
            return a.laneChanges < b.laneChanges;
        };
        if (!haveBest || better(o, bestOutcome)) {
            haveBest = true;
            bestOutcome = o;
            best = {lanes[0], o.safe, o.pickups};
        }
    }
    return best;
}

}  // namespace app
