// ScoreArea: a pickup on the lanes. The character's first touch earns one point through
// the run controller and uses the pickup up, so good steering earns the best score.
#pragma once

#include "game/zones/CourseZone.h"

namespace Ostrel::HyperCasualGame {

class ScoreArea : public CourseZone {
public:
    static constexpr int Reward = 1;

    ZoneKind Kind() const override { return ZoneKind::Pickup(Reward); }

protected:
    void OnActorEntered(GameActor& actor) override;
};

}  // namespace Ostrel::HyperCasualGame
