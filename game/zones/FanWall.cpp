#include "game/zones/FanWall.h"

#include "game/GameManager.h"
#include "game/temperature/TempManager.h"

namespace Ostrel::HyperCasualGame {

bool FanWall::Harms(const TempManager& temperature) const { return temperature.IsCloud(); }

void FanWall::Report(GameManager& game) { game.FanWall(); }

}  // namespace Ostrel::HyperCasualGame
