/*
 * Compares the actor's phase with the stopped one and reports only a match.
 */
#include "game/zones/PhaseObstacle.h"

#include "game/GameManager.h"
#include "game/temperature/TempManager.h"

namespace Ostrel::HyperCasualGame {

void PhaseObstacle::OnActorEntered(GameActor& actor) {
    TempManager* temperature = TemperatureOf(actor);
    // Without a temperature the obstacle stays unspent, so a later contact still counts.
    if (!temperature) return;
    isTouched = true;
    if (temperature->CurrentPhase() != StoppedPhase()) return;
    if (GameManager* game = GameManager::Instance()) Report(*game);
}

}  // namespace Ostrel::HyperCasualGame
