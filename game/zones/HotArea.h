// HotArea: warms the character by a random 3 to 3.9 degrees from the shared generator
// (not the course's seeded one), so the amount differs from run to run.
#pragma once

#include "game/zones/TemperatureZone.h"

namespace Ostrel::HyperCasualGame {

class HotArea : public TemperatureZone {
protected:
    float NewTemperature(float current) override;
};

}  // namespace Ostrel::HyperCasualGame
