// CollisionEventListener: one line per contact kind, each a call of its slot when filled.
#include "shell/CollisionEventListener.h"

namespace Ostrel {

void CollisionEventListener::OnCollisionEntered(const engine::Collision& collision) {
    if (onCollisionEnter) onCollisionEnter(collision);
}

void CollisionEventListener::OnCollisionExited(const engine::Collision& collision) {
    if (onCollisionExit) onCollisionExit(collision);
}

void CollisionEventListener::OnTriggerEntered(engine::Collider& other) {
    if (onTriggerEnter) onTriggerEnter(other);
}

void CollisionEventListener::OnTriggerExited(engine::Collider& other) {
    if (onTriggerExit) onTriggerExit(other);
}

}  // namespace Ostrel
