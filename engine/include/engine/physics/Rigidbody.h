// Rigidbody: makes its object move under physics, or (kinematic) moves with its transform.
//
// The body's shape is the first BoxCollider on its own object; colliders on child objects
// move with it and report contacts as the body's, but do not push it. A dynamic body
// writes its pose to the transform after each step; a transform moved directly between
// steps is taken up before the next one (velocity kept). A kinematic body follows its
// transform and is never pushed, but reports contacts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;

namespace detail {
struct BodyProxy;
}  // namespace detail

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    // Metres per second, world space.
    const Vec3& Velocity() const { return velocity_; }
    void SetVelocity(const Vec3& velocity) { velocity_ = velocity; }

    // The world's gravity pulls this body (default true).
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity) { useGravity_ = useGravity; }

    // Moved by its transform only (default false).
    bool IsKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);

    // Kilograms (default 1); matters for pushes between bodies only.
    float Mass() const { return mass_; }
    void SetMass(float mass);

    // Keeps the body upright: contacts do not turn it (default false).
    bool FreezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    // Adds an acceleration (metres per second squared) for the next step only, whatever
    // the mass. Calls within one fixed tick add up.
    void AddAcceleration(const Vec3& acceleration) { pendingAcceleration_ += acceleration; }

private:
    friend class PhysicsWorld;
    void JoinSystems() final;
    void LeaveSystems() final;
    Vec3 velocity_{0.0f};
    Vec3 pendingAcceleration_{0.0f};
    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;
    PhysicsWorld* world_ = nullptr;
    detail::BodyProxy* proxy_ = nullptr;
};

}  // namespace engine
