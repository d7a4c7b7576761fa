/*
 * Reports to the game manager through the call for fence floors.
 */
#include "game/zones/FenceFloor.h"

#include "game/GameManager.h"

namespace Ostrel::HyperCasualGame {

void FenceFloor::Report(GameManager& game) { game.FenceFloor(); }

}  // namespace Ostrel::HyperCasualGame
