// Collider: the shape of a scene object for contacts and ray casts.
//
// A collider takes part in the physics world while it is active and enabled. It belongs
// to the nearest Rigidbody on its object or above it; without one it is static: it sits
// in the broad phase's static tree and costs nothing until a body comes near. A static
// collider is placed from its transform when the world next needs it (a step or a ray
// cast), and placed again before a later step or ray cast once its transform, or one
// above it, has moved. Bodies and their colliders are re-read before every step.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class BoxCollider;
class PhysicsWorld;
class Rigidbody;

namespace detail {
struct ColliderProxy;
}  // namespace detail

class Collider : public Component {
public:
    ~Collider() override;

    // A trigger reports overlaps (OnTriggerEntered/Exited) and pushes nothing.
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);

    // The body this collider moves with, or none (a static collider).
    Rigidbody* AttachedRigidbody() const;

    // Itself when it is a box, else none: the world reads its shape each step, no cast.
    virtual const BoxCollider* AsBox() const { return nullptr; }

protected:
    Collider() = default;
    // Derived shapes call this when their geometry changed.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    void JoinSystems() final;
    void LeaveSystems() final;
    bool isTrigger_ = false;
    PhysicsWorld* world_ = nullptr;
    detail::ColliderProxy* proxy_ = nullptr;
};

}  // namespace engine
