/*
 * Leads a trigger contact from the relay to the zone's own effect. OnCreated stores the hub and
 * hooks up the relay, OnContact filters and reports the contact, and the derived class acts in
 * OnActorEntered, with TemperatureOf and UseUp at hand.
 */
#include "game/zones/CourseZone.h"

#include <fmt/format.h>

#include <typeinfo>

#include "engine/core/EventHub.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"
#include "engine/physics/Collider.h"
#include "game/actor/GameActor.h"
#include "game/temperature/TempManager.h"

namespace Ostrel::HyperCasualGame {

void CourseZone::OnCreated() {
    events = &engine::EventHub::Current();
    if (!listener) {
        engine::Log::Error(fmt::format("{} on '{}' has no listener: it will never be touched",
                                       engine::TypeName(typeid(*this)), GetSceneObject().Name()));
        return;
    }
    listener->onTriggerEnter = [self = engine::Ref<CourseZone>(this)](engine::Collider& other) {
        if (CourseZone* zone = self.Get()) zone->OnContact(other);
    };
}

void CourseZone::OnContact(engine::Collider& other) {
    // The GameActor is looked up on the touching collider's own object, so it has to sit there.
    GameActor* actor = other.GetSceneObject().GetComponent<GameActor>();
    if (!actor) return;
    events->Publish(ZoneEntered{*this, Kind()});
    if (IsSpent()) return;
    OnActorEntered(*actor);
}

TempManager* CourseZone::TemperatureOf(GameActor& actor) {
    return actor.GetSceneObject().GetComponent<TempManager>();
}

// Once the object is gone, GroundUnit::IsAsNew finds the zone's handle empty and the piece no
// longer counts as new.
void CourseZone::UseUp() { GetScene().Destroy(GetSceneObject()); }

}  // namespace Ostrel::HyperCasualGame
