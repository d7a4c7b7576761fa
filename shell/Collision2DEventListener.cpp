// Collision2DEventListener: one line per contact kind, each a call of its slot when filled.
#include "shell/Collision2DEventListener.h"

namespace Ostrel {

void Collision2DEventListener::OnCollisionEntered2D(const engine::Collision2D& collision) {
    if (onCollisionEnter2D) onCollisionEnter2D(collision);
}

void Collision2DEventListener::OnCollisionExited2D(const engine::Collision2D& collision) {
    if (onCollisionExit2D) onCollisionExit2D(collision);
}

void Collision2DEventListener::OnTriggerEntered2D(engine::Collider2D& other) {
    if (onTriggerEnter2D) onTriggerEnter2D(other);
}

void Collision2DEventListener::OnTriggerExited2D(engine::Collider2D& other) {
    if (onTriggerExit2D) onTriggerExit2D(other);
}

}  // namespace Ostrel
