/*
 * Draws a new drop at each call: 25 degrees may become 21.5.
 */
#include "game/zones/ColdArea.h"

#include "engine/core/Random.h"

namespace Ostrel::HyperCasualGame {

float ColdArea::NewTemperature(float current) { return current + engine::Random::Range(-3.9f, -3.0f); }

}  // namespace Ostrel::HyperCasualGame
