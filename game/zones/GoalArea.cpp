/*
 * Marks the goal line spent and announces the crossing before setting the flag on the run
 * controller.
 */
#include "game/zones/GoalArea.h"

#include "engine/core/EventHub.h"
#include "game/GameManager.h"
#include "game/RunEvents.h"

namespace Ostrel::HyperCasualGame {

void GoalArea::OnActorEntered(GameActor&) {
    isTouched = true;
    Events().Publish(GoalReached{});
    if (GameManager* game = GameManager::Instance()) game->Goaled = true;
}

}  // namespace Ostrel::HyperCasualGame
