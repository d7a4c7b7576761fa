// The physics world's records of the colliders and bodies it holds, Bullet side.
#pragma once

#include <cstdint>
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::detail {

struct BodyProxy;
struct ColliderProxy;

// A static collider's transform and the world change stamp it was placed at. Kept in one
// dense list so that the check before each step reads little more than the stamps.
struct StaticPlacement {
    const Transform* transform = nullptr;
    std::uint64_t placedStamp = 0;
    ColliderProxy* proxy = nullptr;
};

// One per collider in the world. A body's primary collider lends its shape to the body's
// btRigidBody and owns no Bullet object of its own; every other collider owns one: a
// follower (moved with its body's transform each step) or a static object, which lives in
// the broad phase only so that the world's per-object loops never visit it.
struct ColliderProxy {
    Collider* collider = nullptr;
    std::uint32_t id = 0;            // stable for the collider's stay in the world
    BodyProxy* body = nullptr;       // the body it moves with, or none
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    Vec3 shapeScale{1.0f};           // scale `shape` was built for
    bool isStatic = false;           // `object` sits in the broad phase only
    std::size_t staticIndex = 0;     // position in the world's list of statics while static
    bool dirty = false;              // to be rebuilt before the next query or step
    std::size_t dirtyIndex = 0;      // position in the list of dirty colliders while dirty
    std::size_t index = 0;           // position in the world's list
};

struct BodyProxy {
    Rigidbody* body = nullptr;
    ColliderProxy* primary = nullptr;  // whose shape the body uses, or none
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> rigid;
    Vec3 shapeScale{1.0f};           // scale the shape was built for
    Vec3 writtenPosition{0.0f};      // transform pose after the last write-back
    Quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool dirty = false;
    std::size_t index = 0;
};

}  // namespace engine::detail
