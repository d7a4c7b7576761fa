// RaycastHit: the nearest collider that a ray cast met.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;

struct RaycastHit {
    Vec3 point{0.0f};     // world position where the ray met the surface
    Vec3 normal{0.0f};    // surface normal there
    float distance = 0;   // from the ray's origin to `point`
    Collider* collider = nullptr;
};

}  // namespace engine
