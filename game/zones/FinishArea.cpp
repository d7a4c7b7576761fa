/*
 * On contact, marks the area spent, publishes the finish shot and leaves the clearing of the run
 * to a delayed call.
 */
#include "game/zones/FinishArea.h"

#include "engine/core/EventHub.h"
#include "game/GameManager.h"
#include "game/RunEvents.h"
#include "shell/CoroutineCommon.h"

namespace Ostrel::HyperCasualGame {

void FinishArea::OnActorEntered(GameActor&) {
    isTouched = true;
    Events().Publish(FinishReached{virtualCamera.Get()});
    CoroutineCommon::CallWaitForSeconds(ClearDelaySeconds, [] {
        // Looked up when the delay ends, not captured.
        if (GameManager* game = GameManager::Instance()) game->Clear();
    });
}

}  // namespace Ostrel::HyperCasualGame
