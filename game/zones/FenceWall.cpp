/*
 * Reports a hit on the fence through the run controller's own entry for it.
 */
#include "game/zones/FenceWall.h"

#include "game/GameManager.h"

namespace Ostrel::HyperCasualGame {

void FenceWall::Report(GameManager& game) { game.FenceWall(); }

}  // namespace Ostrel::HyperCasualGame
