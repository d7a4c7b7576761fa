/*
 * Raises a given temperature by a random 3 to 3.9, so 20 becomes 23 to 23.9.
 */
#include "game/zones/HotArea.h"

#include "engine/core/Random.h"

namespace Ostrel::HyperCasualGame {

float HotArea::NewTemperature(float current) { return current + engine::Random::Range(3.0f, 3.9f); }

}  // namespace Ostrel::HyperCasualGame
