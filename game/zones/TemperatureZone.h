// TemperatureZone: base of the zones that change the character's temperature once and
// are used up (destroyed) by that contact. The change is the one its kind tells: set
// outright, or shifted by a random amount in the kind's range, drawn from the shared
// generator (not the course's seeded one), so it differs from run to run.
#pragma once

#include "game/zones/CourseZone.h"

namespace Ostrel::HyperCasualGame {

class TemperatureZone : public CourseZone {
private:
    void OnActorEntered(GameActor& actor) final;
};

}  // namespace Ostrel::HyperCasualGame
