// Collision: what a component learns about a contact between two non-trigger colliders.
#pragma once

#include <span>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;

struct ContactPoint {
    Vec3 point{0.0f};     // world position of the contact
    Vec3 normal{0.0f};    // unit normal, pointing from the other collider towards this one
    float separation = 0; // distance between the surfaces; negative when they overlap
};

// Seen from the component that receives it: `collider` is the other one. Valid for the
// duration of the callback only.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, or none when it is static
    std::span<const ContactPoint> contacts;  // empty on exit
    Vec3 relativeVelocity{0.0f};     // the other's velocity minus this one's, at the event
};

}  // namespace engine
