// CollisionEventListener: relays the physics world's 3D contacts to callback slots.
//
// Placed on the object whose collider touches; code living elsewhere (a course zone, the
// jump behaviour's ground sensor) fills the slot it needs. Each handler calls its slot
// with the engine's argument unchanged, or does nothing when the slot is empty. Staying
// contacts are not relayed.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactListener.h"

namespace Ostrel {

class CollisionEventListener : public engine::Component, public engine::ContactListener {
public:
    using CollisionSlot = std::function<void(const engine::Collision&)>;
    using TriggerSlot = std::function<void(engine::Collider&)>;

    CollisionSlot onCollisionEnter;
    CollisionSlot onCollisionExit;
    TriggerSlot onTriggerEnter;
    TriggerSlot onTriggerExit;

    void OnCollisionEntered(const engine::Collision& collision) override;
    void OnCollisionExited(const engine::Collision& collision) override;
    void OnTriggerEntered(engine::Collider& other) override;
    void OnTriggerExited(engine::Collider& other) override;
};

}  // namespace Ostrel
