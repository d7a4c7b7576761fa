// ZoneKind: what a zone does to the character that enters it, told the way a player
// reading the course would tell it. Each zone says its own kind, so whatever reads the
// course (the autopilot's planner) needs no list of the zone classes.
#pragma once

#include "game/temperature/TempManager.h"

namespace Ostrel::HyperCasualGame {

struct ZoneKind {
    enum class Change { None, Set, Shift };

    Change change = Change::None;
    float low = 0.0f;   // Set: the temperature; Shift: the least degrees added (may be negative)
    float high = 0.0f;  // Set: the temperature; Shift: the most degrees added
    bool stops[3] = {false, false, false};  // by Phase: the phases in which it ends the run
    int points = 0;                         // what a pickup earns
    bool goalLine = false;                  // past it an obstacle clears the run instead of failing it

    static ZoneKind Sets(float temperature) { return {Change::Set, temperature, temperature}; }
    static ZoneKind Shifts(float least, float most) { return {Change::Shift, least, most}; }
    static ZoneKind Stops(Phase phase) {
        ZoneKind kind;
        kind.stops[static_cast<int>(phase)] = true;
        return kind;
    }
    static ZoneKind Pickup(int points) {
        ZoneKind kind;
        kind.points = points;
        return kind;
    }
    static ZoneKind GoalLine() {
        ZoneKind kind;
        kind.goalLine = true;
        return kind;
    }

    bool IsObstacle() const { return stops[0] || stops[1] || stops[2]; }
    // Whether every temperature from `lowest` to `highest` passes.
    bool LetsPass(float lowest, float highest) const {
        if (stops[static_cast<int>(Phase::Ice)] && lowest < TempManager::IceBelow) return false;
        if (stops[static_cast<int>(Phase::Cloud)] && highest > TempManager::CloudAbove) return false;
        return !stops[static_cast<int>(Phase::Water)] || highest < TempManager::IceBelow ||
               lowest > TempManager::CloudAbove;
    }
    // Whether every temperature from `lowest` to `highest` is stopped.
    bool StopsAll(float lowest, float highest) const {
        const Phase from = TempManager::PhaseAt(lowest);
        return from == TempManager::PhaseAt(highest) && stops[static_cast<int>(from)];
    }
};

}  // namespace Ostrel::HyperCasualGame
