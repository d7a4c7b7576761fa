// TemperatureZone: base of the zones that change the character's temperature once and
// are used up (destroyed) by that contact.
#pragma once

#include "game/zones/CourseZone.h"

namespace Ostrel::HyperCasualGame {

class TemperatureZone : public CourseZone {
protected:
    // The temperature the character gets, from the one it has at the contact.
    virtual float NewTemperature(float current) = 0;

private:
    void OnActorEntered(GameActor& actor) final;
};

}  // namespace Ostrel::HyperCasualGame
