// SuperTempArea: sets the character's temperature outright.
#pragma once

#include "game/zones/TemperatureZone.h"

namespace Ostrel::HyperCasualGame {

class SuperTempArea : public TemperatureZone {
public:
    float value = 0.0f;  // degrees the zone sets; set on the object

    ZoneKind Kind() const override { return ZoneKind::Sets(value); }
};

}  // namespace Ostrel::HyperCasualGame
