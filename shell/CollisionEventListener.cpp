// CollisionEventListener: one line per contact kind, each a call of its slot when filled;
// the trigger observer hears entries first.
#include "shell/CollisionEventListener.h"

#include <utility>

namespace Ostrel {

namespace {
CollisionEventListener::TriggerObserver& CurrentTriggerObserver() {
    static CollisionEventListener::TriggerObserver observer;
    return observer;
}
}  // namespace

void CollisionEventListener::SetTriggerObserver(TriggerObserver observer) {
    CurrentTriggerObserver() = std::move(observer);
}

void CollisionEventListener::OnCollisionEntered(const engine::Collision& collision) {
    if (onCollisionEnter) onCollisionEnter(collision);
}

void CollisionEventListener::OnCollisionExited(const engine::Collision& collision) {
    if (onCollisionExit) onCollisionExit(collision);
}

void CollisionEventListener::OnTriggerEntered(engine::Collider& other) {
    if (const TriggerObserver& observer = CurrentTriggerObserver()) observer(*this, other);
    if (onTriggerEnter) onTriggerEnter(other);
}

void CollisionEventListener::OnTriggerExited(engine::Collider& other) {
    if (onTriggerExit) onTriggerExit(other);
}

}  // namespace Ostrel
