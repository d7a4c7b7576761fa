// Transform: the placement of a scene object and its place in the hierarchy.
//
// Local position, rotation and scale are stored; world values are derived from the
// parent chain on demand. The children list is the sibling order.
//
// Every change stamps the transform from one rising clock, so a cache built from a
// placement (a screen rectangle, a static collider's place in the physics world) can
// tell whether anything up its chain moved since it was built.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& GetSceneObject() const { return owner_; }
    const std::shared_ptr<Life>& LifeToken() const;

    // -- hierarchy --------------------------------------------------------------
    Transform* Parent() const { return parent_; }
    // keepWorld: keep the world placement (true) or the local values (false).
    void SetParent(Transform* parent, bool keepWorld = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform& Child(int index) const { return *children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& Children() const { return children_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    // Puts `leading`, children of this transform, first and in that order; the other
    // children follow in the order they had. Linear, where a SetSiblingIndex per child
    // would be quadratic in the children.
    void PlaceChildrenFirst(std::span<Transform* const> leading);
    bool IsChildOf(const Transform& ancestor) const;

    // -- local --------------------------------------------------------------------
    const Vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p) { localPosition_ = p; Touch(); }
    const Quat& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q) { localRotation_ = q; Touch(); }
    Vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vec3& degrees);
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s) { localScale_ = s; Touch(); }

    // -- world --------------------------------------------------------------------
    Vec3 Position() const;
    void SetPosition(const Vec3& world);
    Quat Rotation() const;
    void SetRotation(const Quat& world);
    Vec3 EulerAngles() const;
    void SetEulerAngles(const Vec3& degrees);
    // Product of the local scales up the chain (rotation is not taken into account).
    Vec3 LossyScale() const;
    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;

    Vec3 Forward() const;
    Vec3 Right() const;
    Vec3 Up() const;
    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = Vec3(0, 1, 0));
    // Rotates about the object's own axes by Euler degrees.
    void Rotate(const Vec3& degrees);
    // The same by a turn already made, for one that repeats.
    void Rotate(const Quat& turn) { localRotation_ = localRotation_ * turn; Touch(); }

    // -- change stamps ------------------------------------------------------------
    // When this transform's own values, parent or sibling place last changed.
    std::uint64_t ChangeStamp() const { return changed_; }
    // The latest change stamp up the parent chain: the world placement is unchanged
    // while this stays at or below a stamp read earlier.
    std::uint64_t WorldChangeStamp() const;
    // Watches this transform and every one above it, now and after a reparenting: a
    // cache of many placements can then skip checking their stamps one by one while
    // LatestWatchedChange() has not risen. A watch is never lifted; a stale one costs
    // the cache a needless check.
    void Watch();
    // The change stamp of the latest change to any watched transform (0: none yet).
    static std::uint64_t LatestWatchedChange();

private:
    friend class Scene;
    void Detach();
    void Touch();

    SceneObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_ = math::Identity;
    Vec3 localScale_{1.0f};
    std::uint64_t changed_ = 0;
    bool watched_ = false;
    // World values as of the world change stamp each was computed at: most transforms
    // are read far more often than they move.
    static constexpr std::uint64_t NotComputed = ~std::uint64_t{0};
    struct WorldValues {
        Mat4 localToWorld{1.0f};
        Mat4 worldToLocal{1.0f};
        Quat rotation = math::Identity;
        std::uint64_t localToWorldAt = NotComputed;
        std::uint64_t worldToLocalAt = NotComputed;
        std::uint64_t rotationAt = NotComputed;
    };
    mutable WorldValues world_;
};

}  // namespace engine
