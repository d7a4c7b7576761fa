/*
 * Turns the zone's kind into one temperature change on the entering actor.
 */
#include "game/zones/TemperatureZone.h"

#include "engine/core/Random.h"
#include "game/temperature/TempManager.h"

namespace Ostrel::HyperCasualGame {

void TemperatureZone::OnActorEntered(GameActor& actor) {
    TempManager* temperature = TemperatureOf(actor);
    // Returning here keeps the zone for a later contact.
    if (!temperature) return;
    // From 20 degrees, Shifts(3, 3.9) gives 23 to 23.9, while Sets(50) gives 50.
    const ZoneKind kind = Kind();
    temperature->SetTemperature(kind.change == ZoneKind::Change::Set
                                    ? kind.low
                                    : temperature->Temperature() +
                                          engine::Random::Range(kind.low, kind.high));
    UseUp();
}

}  // namespace Ostrel::HyperCasualGame
