/*
 * Ties a collider to the physics world: joining enters it, edits mark it for a later rebuild, and
 * leaving or destruction removes it. While world_ is null, edits and removal have nothing to
 * notify.
 */
#include "engine/physics/Collider.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    if (world_) world_->Leave(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

// Climbs from its own object through the parents, so the nearest active body wins and a disabled
// one is passed over.
Rigidbody* Collider::AttachedRigidbody() const {
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        for (const auto& c : t->GetSceneObject().Components()) {
            auto* body = dynamic_cast<Rigidbody*>(c.get());
            if (body && body->IsAlive() && body->IsActiveAndEnabled()) return body;
        }
    }
    return nullptr;
}

void Collider::JoinSystems() {
    PhysicsWorld::Current().Enter(*this);
}

void Collider::LeaveSystems() {
    if (world_) world_->Leave(*this);
}

void Collider::ShapeChanged() {
    if (world_) world_->Changed(*this);
}

}  // namespace engine
