// GoalArea: the goal line. Crossing it calls for the goal shot and marks the run
// as past the goal, after which an obstacle clears the run instead of failing it. The
// character runs on.
#pragma once

#include "game/zones/CourseZone.h"

namespace Ostrel::HyperCasualGame {

class GoalArea : public CourseZone {
public:
    ZoneKind Kind() const override { return ZoneKind::GoalLine(); }

protected:
    bool IsSpent() const override { return isTouched; }
    void OnActorEntered(GameActor& actor) override;

private:
    bool isTouched = false;
};

}  // namespace Ostrel::HyperCasualGame
