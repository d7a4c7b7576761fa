// BoxCollider: an axis-aligned box in the object's own space, scaled by its transform.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const Vec3& size, const Vec3& center = Vec3(0.0f)) : size_(size), center_(center) {}

    // Edge lengths in local units (default 1 x 1 x 1), before the transform's scale.
    const Vec3& Size() const { return size_; }
    void SetSize(const Vec3& size);
    // Centre of the box in local units (default the origin).
    const Vec3& Center() const { return center_; }
    void SetCenter(const Vec3& center);

    const BoxCollider* AsBox() const override { return this; }

private:
    Vec3 size_{1.0f};
    Vec3 center_{0.0f};
};

}  // namespace engine
