/*
 * Stores a box's size and centre, reporting a shape change only when the value differs.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetSize(const Vec3& size) {
    if (size_ == size) return;
    size_ = size;
    ShapeChanged();
}

void BoxCollider::SetCenter(const Vec3& center) {
    if (center_ == center) return;
    center_ = center;
    ShapeChanged();
}

}  // namespace engine
