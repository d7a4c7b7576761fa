/*
 * Reports to the game manager through the call for fans.
 */
#include "game/zones/FanWall.h"

#include "game/GameManager.h"

namespace Ostrel::HyperCasualGame {

void FanWall::Report(GameManager& game) { game.FanWall(); }

}  // namespace Ostrel::HyperCasualGame
