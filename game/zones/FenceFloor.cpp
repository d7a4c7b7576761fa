#include "game/zones/FenceFloor.h"

#include "game/GameManager.h"
#include "game/temperature/TempManager.h"

namespace Ostrel::HyperCasualGame {

bool FenceFloor::Harms(const TempManager& temperature) const { return temperature.IsWater(); }

void FenceFloor::Report(GameManager& game) { game.FenceFloor(); }

}  // namespace Ostrel::HyperCasualGame
