// HotArea: warms the character by a random 3 to 3.9 degrees.
#pragma once

#include "game/zones/TemperatureZone.h"

namespace Ostrel::HyperCasualGame {

class HotArea : public TemperatureZone {
public:
    ZoneKind Kind() const override { return ZoneKind::Shifts(3.0f, 3.9f); }
};

}  // namespace Ostrel::HyperCasualGame
