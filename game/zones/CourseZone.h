// CourseZone: base of the zones on the course, which act on the player's character when
// it enters their trigger volume.
//
// At creation a zone puts its contact handler into its relay's onTriggerEnter slot
// (replacing what the slot held). The relay may sit on another object and outlive the
// zone, so the handler holds a weak handle: a destroyed zone ignores contacts. Contacts
// of objects without a GameActor are ignored before the zone sees them; every other
// contact is published as a ZoneEntered, spent zone or not, before the zone acts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/zones/ZoneKind.h"
#include "shell/CollisionEventListener.h"

namespace engine {
class EventHub;
}

namespace Ostrel::HyperCasualGame {

class GameActor;
class TempManager;

class CourseZone : public engine::Component {
public:
    engine::Ref<CollisionEventListener> listener;  // relay of the trigger volume; set on the object

    // What the zone does to a character, for whoever reads the course.
    virtual ZoneKind Kind() const = 0;

    void OnCreated() override;

    // A zone that acts once in its life says so here; it then ignores every contact.
    virtual bool IsSpent() const { return false; }

protected:
    // A contact of an object carrying a GameActor, while the zone exists and is not spent.
    virtual void OnActorEntered(GameActor& actor) = 0;

    // The TempManager on the actor's object, or none.
    static TempManager* TemperatureOf(GameActor& actor);
    // Destroys the zone's object at the end of the frame; it ignores contacts from now on.
    void UseUp();
    // The engine's event hub, for what the zone reports.
    engine::EventHub& Events() const { return *events; }

private:
    void OnContact(engine::Collider& other);

    engine::EventHub* events = nullptr;
};

// A character entered a zone.
struct ZoneEntered {
    const CourseZone& zone;
    ZoneKind kind;
};

}  // namespace Ostrel::HyperCasualGame
