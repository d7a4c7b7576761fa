/*
 * Turns the calls of a run into actor state, score and stored progress, and announces the steps as
 * events. The coroutine handle and the coinsCredited flag limit what a repeated outcome can do,
 * and GameReset clears both for the next run. OnCreated must come first, since it fetches the hub
 * that the other steps publish through.
 */
#include "game/GameManager.h"

#include <fmt/format.h>

#include "engine/core/EventHub.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "game/HcgPlayerData.h"
#include "game/RunEvents.h"
#include "shell/CoroutineCommon.h"

namespace Ostrel::HyperCasualGame {

void GameManager::OnCreated() {
    SingletonBehaviour::OnCreated();
    events = &engine::EventHub::Current();
    if (!player) {
        engine::Log::Error(fmt::format("{} on '{}' has no player: the run cannot be played",
                                       engine::TypeName<GameManager>(), GetSceneObject().Name()));
        return;
    }
    tempManager = player->GetGameActorComponent<TempManager>();
}

void GameManager::GameReset() {
    events->Publish(RunReset{});
    if (player) player->ResetGame();
    if (groundManager) groundManager->ResetGame();
    if (tempManager) tempManager->SetTemperature(StartTemperature);
    Score = 0;
    events->Publish(ScoreChanged{Score, true});
    // A failure presentation still pending is not cancelled: only the handle goes.
    coroutine.reset();
    Goaled = false;
    coinsCredited = false;
}

void GameManager::GameStart() {
    events->Publish(RunStarted{});
    if (player) player->Run();
}

void GameManager::EarnCoin(int reward) {
    Score += reward;
    events->Publish(ScoreChanged{Score, false});
}

void GameManager::Goal() {
    // TryGoal refuses unless the actor is Running, so a second call in the goal state publishes
    // nothing.
    if (!player || !player->TryGoal()) return;
    events->Publish(ActorGoaled{});
}

void GameManager::ObstacleHit() {
    if (player) player->Stop();
    if (Goaled) Clear();
    else Failed();
}

void GameManager::Clear() {
    if (player) player->Stop();
    HcgPlayerData::LevelClear();
    HcgPlayerData::RegisterScore(Score);
    // Score is the run's total, so a second Clear would pay the same points again without this
    // flag.
    if (!coinsCredited) {
        coinsCredited = true;
        HcgPlayerData::EarnCoin(Score);
        events->Publish(CoinsCredited{Score});
    }
    events->Publish(RunCleared{Score});
}

void GameManager::Failed() {
    if (coroutine) return;
    // An equal score counts too: with a best of 40, a run of 40 gives true.
    const bool isNewRecord = HcgPlayerData::RegisterScore(Score);
    coroutine = CoroutineCommon::CallWaitForSeconds(
        FailureDialogDelaySeconds, [self = engine::Ref<GameManager>(this), isNewRecord] {
            // The game may be gone when the delay ends, so the Ref is tested first. The score is
            // read at that moment, while isNewRecord keeps its value from the failure.
            if (GameManager* game = self.Get())
                game->events->Publish(FailureDialogDue{game->Score, isNewRecord});
        });
    events->Publish(RunFailed{Score, isNewRecord});
}

}  // namespace Ostrel::HyperCasualGame
