// Collision2D: what a component learns about a 2D contact (see Collider2D).
#pragma once

#include <span>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

struct ContactPoint2D {
    Vec2 point{0.0f};
    Vec2 normal{0.0f};  // pointing from the other collider towards this one
};

// Seen from the receiving component; valid for the duration of the callback only.
struct Collision2D {
    Collider2D* collider = nullptr;  // the other collider
    std::span<const ContactPoint2D> contacts;
    Vec2 relativeVelocity{0.0f};
};

}  // namespace engine
