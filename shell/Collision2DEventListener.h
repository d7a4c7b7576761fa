// Collision2DEventListener: relays 2D contacts to callback slots.
//
// The same relay as CollisionEventListener for the 2D callbacks. The engine runs no 2D
// simulation, so only a host that delivers 2D contacts (or a test) ever calls it.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactListener2D.h"

namespace Ostrel {

class Collision2DEventListener : public engine::Component, public engine::ContactListener2D {
public:
    using CollisionSlot = std::function<void(const engine::Collision2D&)>;
    using TriggerSlot = std::function<void(engine::Collider2D&)>;

    CollisionSlot onCollisionEnter2D;
    CollisionSlot onCollisionExit2D;
    TriggerSlot onTriggerEnter2D;
    TriggerSlot onTriggerExit2D;

    void OnCollisionEntered2D(const engine::Collision2D& collision) override;
    void OnCollisionExited2D(const engine::Collision2D& collision) override;
    void OnTriggerEntered2D(engine::Collider2D& other) override;
    void OnTriggerExited2D(engine::Collider2D& other) override;
};

}  // namespace Ostrel
