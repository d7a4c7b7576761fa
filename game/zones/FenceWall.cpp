#include "game/zones/FenceWall.h"

#include "game/GameManager.h"
#include "game/temperature/TempManager.h"

namespace Ostrel::HyperCasualGame {

bool FenceWall::Harms(const TempManager& temperature) const { return temperature.IsIce(); }

void FenceWall::Report(GameManager& game) { game.FenceWall(); }

}  // namespace Ostrel::HyperCasualGame
