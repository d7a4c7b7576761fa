/*
 * Pays the reward, then uses up the pickup even when no run controller exists.
 */
#include "game/zones/ScoreArea.h"

#include "game/GameManager.h"

namespace Ostrel::HyperCasualGame {

void ScoreArea::OnActorEntered(GameActor&) {
    if (GameManager* game = GameManager::Instance()) game->EarnCoin(Reward);
    UseUp();
}

}  // namespace Ostrel::HyperCasualGame
