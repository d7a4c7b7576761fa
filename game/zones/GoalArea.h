// GoalArea: the goal line. Crossing it switches to the "Goal" camera and marks the run
// as past the goal, after which an obstacle clears the run instead of failing it. The
// character runs on.
#pragma once

#include "game/zones/CourseZone.h"

namespace Ostrel::HyperCasualGame {

class GoalArea : public CourseZone {
protected:
    bool IsSpent() const override { return isTouched; }
    void OnActorEntered(GameActor& actor) override;

private:
    bool isTouched = false;
};

}  // namespace Ostrel::HyperCasualGame
