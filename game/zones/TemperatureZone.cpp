#include "game/zones/TemperatureZone.h"

#include "game/temperature/TempManager.h"

namespace Ostrel::HyperCasualGame {

void TemperatureZone::OnActorEntered(GameActor& actor) {
    TempManager* temperature = TemperatureOf(actor);
    if (!temperature) return;
    temperature->SetTemperature(NewTemperature(temperature->Temperature()));
    UseUp();
}

}  // namespace Ostrel::HyperCasualGame
