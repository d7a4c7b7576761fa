// ColdArea: cools the character by a random 3 to 3.9 degrees.
#pragma once

#include "game/zones/TemperatureZone.h"

namespace Ostrel::HyperCasualGame {

class ColdArea : public TemperatureZone {
public:
    ZoneKind Kind() const override { return ZoneKind::Shifts(-3.9f, -3.0f); }
};

}  // namespace Ostrel::HyperCasualGame
