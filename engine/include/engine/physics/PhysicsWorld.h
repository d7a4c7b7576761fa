// PhysicsWorld: the engine's 3D physics over Bullet, stepped in the fixed tick.
//
// Each FixedStep: pending collider and body changes are applied, bodies are placed from
// their transforms, the world advances one fixed tick, dynamic bodies write their poses
// back, and the contacts that began or ended in that step are delivered to the contact
// listeners of both objects (OnTriggerEntered/Exited, OnCollisionEntered/Exited) from
// reused arrays, never from inside Bullet. A pair is a contact only when a body is on one side.
// A collider that leaves the world (disabled, deactivated, destroyed) ends its contacts
// at once: the other side is told, the leaving side is not.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/EngineService.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld : public EngineService {
public:
    static constexpr ServiceSlot Slot = ServiceSlot::Physics;
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    // The current engine's world (created on first use).
    static PhysicsWorld& Current();

    // Metres per second squared (default (0, -9.81, 0)).
    const Vec3& Gravity() const { return gravity_; }
    void SetGravity(const Vec3& gravity) { gravity_ = gravity; }

    // Nearest collider along `direction` from `origin` within `maxDistance`, on a layer
    // whose bit is set in `layerMask`. Triggers are hit too. A zero direction hits nothing.
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                 std::uint32_t layerMask = AllLayers);
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                 std::uint32_t layerMask = AllLayers);

    static constexpr std::uint32_t AllLayers = 0xffffffffu;

    void FixedStep(float fixedDeltaTime) override;

private:
    friend class Collider;
    friend class Rigidbody;
    void Enter(Collider& collider);
    void Leave(Collider& collider);
    void Changed(Collider& collider);
    void Enter(Rigidbody& body);
    void Leave(Rigidbody& body);
    void Changed(Rigidbody& body);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
};

}  // namespace engine
