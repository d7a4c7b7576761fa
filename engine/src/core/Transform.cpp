/*
 * Places an object relative to its parent and derives world values on demand. Setters write local
 * values and call Touch, which stamps the transform from one growing clock. World matrices and
 * rotation are cached with the newest stamp along the parent chain, so a change to an ancestor
 * makes the caches below it stale without visiting them. New code that changes a local field or
 * the parent of a transform already read must call Touch too, or readers keep the old world
 * values.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
std::uint64_t changeClock = 0;
// The stamp of the last change to a watched transform; comparing it with a remembered value tells
// whether one of them has changed since.
std::uint64_t latestWatchedChange = 0;
}  // namespace

const std::shared_ptr<Life>& Transform::LifeToken() const { return owner_.LifeToken(); }

void Transform::Touch() {
    changed_ = ++changeClock;
    if (watched_) latestWatchedChange = changed_;
}

void Transform::Watch() {
    // The ancestors of a watched transform are watched too, so the climb can stop at the first one
    // already marked.
    for (Transform* t = this; t && !t->watched_; t = t->parent_) t->watched_ = true;
}

std::uint64_t Transform::LatestWatchedChange() { return latestWatchedChange; }

std::uint64_t Transform::WorldChangeStamp() const {
    std::uint64_t latest = changed_;
    for (const Transform* t = parent_; t; t = t->parent_) latest = std::max(latest, t->changed_);
    return latest;
}

void Transform::Detach() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    Touch();
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    assert((!parent || (parent != this && !parent->IsChildOf(*this))) && "parenting cycle");
    // Read before Detach, while the old parent still counts.
    const Vec3 worldPosition = Position();
    const Quat worldRotation = Rotation();
    const Vec3 worldScale = LossyScale();
    Detach();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Whatever watches this placement now depends on the new chain as well.
    if (watched_ && parent_) parent_->Watch();
    Touch();
    if (keepWorld) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vec3 parentScale = parent_ ? parent_->LossyScale() : Vec3(1.0f);
        // Divides by the parent's size and puts its sign back: world scale 2 under -4 gives 2 / 4
        // * -1 = -0.5. A parent scale of zero yields 0 instead of a division by zero.
        localScale_ = worldScale / glm::max(glm::abs(parentScale), Vec3(1e-9f)) * glm::sign(parentScale);
        Touch();
    }
    // The new parent may be active where the old one was not, or the reverse.
    owner_.GetScene().OnActiveChanged(owner_);
}

int Transform::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    const auto size = static_cast<int>(siblings.size());
    // size no longer counts this transform, so among four siblings 3 is the last place; -1 and 7
    // lead there as well.
    const int at = index < 0 || index > size ? size : index;
    siblings.insert(siblings.begin() + at, this);
    Touch();
}

// Puts the given children first, in the given order, and keeps the rest in their present order.
// From A B C D, leading C A gives C A B D; Touch reaches C, A and B, whose places changed, but not
// D.
void Transform::PlaceChildrenFirst(std::span<Transform* const> leading) {
    std::vector<Transform*> placed(leading.begin(), leading.end());
    std::sort(placed.begin(), placed.end());
    assert(std::adjacent_find(placed.begin(), placed.end()) == placed.end() && "a child placed twice");
    std::vector<Transform*> order(leading.begin(), leading.end());
    order.reserve(children_.size());
    for (Transform* child : children_)
        if (!std::binary_search(placed.begin(), placed.end(), child)) order.push_back(child);
    assert(order.size() == children_.size() && "only children can be placed");
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] != children_[i]) order[i]->Touch();
    children_.swap(order);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = parent_; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Vec3 Transform::LocalEulerAngles() const { return math::ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const Vec3& degrees) {
    localRotation_ = math::FromEuler(degrees);
    Touch();
}

Mat4 Transform::LocalToWorld() const {
    const std::uint64_t stamp = WorldChangeStamp();
    if (world_.localToWorldAt != stamp) {
        const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                           glm::scale(Mat4(1.0f), localScale_);
        // The parent refreshes its own cache in turn, so levels that are still current are not
        // multiplied again.
        world_.localToWorld = parent_ ? parent_->LocalToWorld() * local : local;
        world_.localToWorldAt = stamp;
    }
    return world_.localToWorld;
}

Mat4 Transform::WorldToLocal() const {
    const std::uint64_t stamp = WorldChangeStamp();
    if (world_.worldToLocalAt != stamp) {
        world_.worldToLocal = glm::inverse(LocalToWorld());
        world_.worldToLocalAt = stamp;
    }
    return world_.worldToLocal;
}

Vec3 Transform::Position() const {
    return parent_ ? Vec3(parent_->LocalToWorld() * Vec4(localPosition_, 1.0f)) : localPosition_;
}

void Transform::SetPosition(const Vec3& world) {
    localPosition_ = parent_ ? Vec3(parent_->WorldToLocal() * Vec4(world, 1.0f)) : world;
    Touch();
}

Quat Transform::Rotation() const {
    if (!parent_) return localRotation_;
    const std::uint64_t stamp = WorldChangeStamp();
    if (world_.rotationAt != stamp) {
        // Composed from rotations rather than taken out of the world matrix, which has scale mixed
        // in.
        world_.rotation = parent_->Rotation() * localRotation_;
        world_.rotationAt = stamp;
    }
    return world_.rotation;
}

void Transform::SetRotation(const Quat& world) {
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * world) : world;
    Touch();
}

Vec3 Transform::EulerAngles() const { return math::ToEuler(Rotation()); }
void Transform::SetEulerAngles(const Vec3& degrees) { SetRotation(math::FromEuler(degrees)); }

// Multiplies axis by axis and ignores the rotation between levels, so under unevenly scaled
// parents a rotated child gets an approximation.
Vec3 Transform::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(LocalToWorld() * Vec4(local, 1.0f)); }
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(WorldToLocal() * Vec4(world, 1.0f));
}

Vec3 Transform::Forward() const { return Rotation() * Vec3(0, 0, 1); }
Vec3 Transform::Right() const { return Rotation() * Vec3(1, 0, 0); }
Vec3 Transform::Up() const { return Rotation() * Vec3(0, 1, 0); }

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    const Vec3 direction = worldTarget - Position();
    // A target at the transform's own position gives no direction. LookRotation would answer with
    // Identity, so the present rotation is kept instead.
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(math::LookRotation(direction, worldUp));
}

void Transform::Rotate(const Vec3& degrees) { Rotate(math::FromEuler(degrees)); }

}  // namespace engine
