// UiRect: anchored layout; the transform holds the placement, the rect derives from it.
#include "engine/uikit/UiRect.h"

#include "UiPartOf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/UiSystem.h"

namespace engine {

// A rectangle coming or going changes which one an element is laid out by.
UiRect::UiRect() { UiSystem::NoteStructureChanged(); }
UiRect::~UiRect() { UiSystem::NoteStructureChanged(); }

// Takes the first living UiRect among the components. A destroyed one still in the list is
// skipped, a disabled one still counts; null when there is none.
UiRect* UiRect::On(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (!component->IsAlive()) continue;
        if (UiRect* rect = UiPartOf<UiRect>(*component)) return rect;
    }
    return nullptr;
}

// Adds a rectangle when `On` finds no living one, so a call can change the scene's structure.
UiRect& UiRect::Of(SceneObject& object) {
    if (UiRect* rect = On(object)) return *rect;
    return object.AddComponent<UiRect>();
}

// Looks at the immediate parent only: a parent with neither rectangle nor canvas gives null, even
// if a grandparent has one.
UiRect* UiRect::ParentRect() const {
    const Transform* parent = GetTransform().Parent();
    if (!parent) return nullptr;
    SceneObject& object = parent->GetSceneObject();
    if (UiRect* rect = On(object)) return rect;
    // A canvas gets its rectangle at its creation step, which inside a Scene::Build comes
    // after its children are laid out: give it the rectangle now, so they are laid out
    // against the one they will follow.
    if (const Canvas* canvas = Canvas::On(object)) return &canvas->Rect();
    return nullptr;
}

UiRectArea UiRect::ParentArea() const {
    const UiRect* parent = ParentRect();
    return parent ? parent->Rect() : UiRectArea{};
}

// The result is in this element's own space, with the pivot at the origin. In a parent 200 wide,
// anchors 0 to 1 and a size delta of -20 give a width of 180; pivot 0.5 puts it from -90 to 90.
UiRectArea UiRect::RectIn(const UiRectArea& parent) const {
    const Vec2 size = parent.Size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    const Vec2 min = -pivot_ * size;
    return {min, min + size};
}

// The point in the parent's space that the anchored position is measured from. For a parent from
// -100 to 100, anchors 0.25 to 0.75 and pivot 0 it is -100 + 200 * 0.25 = -50.
Vec2 UiRect::AnchorReference(const UiRectArea& parent) const {
    return parent.min + parent.Size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

UiRectArea UiRect::Rect() const { return RectIn(ParentArea()); }

template <class Change>
void UiRect::ChangeLayout(Change&& change) {
    // Nothing is cached: `Rect` derives the area from the current fields, so the old one must be
    // taken before `change` runs.
    const UiRectArea before = Rect();
    change();
    // What the UI system keeps of this subtree's screen shapes is stale now.
    GetTransform().MarkSubtreeChanged();
    const UiRectArea after = Rect();
    if (before != after) ChildrenFollow(before, after);
}

// Reaches direct children that have a rectangle; a child without one is passed over along with
// everything under it.
void UiRect::ChildrenFollow(const UiRectArea& before, const UiRectArea& after) {
    for (Transform* child : GetTransform().Children()) {
        if (UiRect* rect = On(child->GetSceneObject())) rect->ParentChanged(before, after);
    }
}

void UiRect::ParentChanged(const UiRectArea& before, const UiRectArea& after) {
    Transform& transform = GetTransform();
    // Moving by the shift of the reference point keeps the anchored position constant. The parent
    // already has its new area, so both areas are passed in.
    const Vec2 shift = AnchorReference(after) - AnchorReference(before);
    transform.SetLocalPosition(transform.LocalPosition() + Vec3(shift, 0.0f));
    const UiRectArea ownBefore = RectIn(before);
    const UiRectArea ownAfter = RectIn(after);
    // Grandchildren depend only on this element's own area, so the recursion ends where that stays
    // the same.
    if (ownBefore != ownAfter) ChildrenFollow(ownBefore, ownAfter);
}

Vec2 UiRect::AnchoredPosition() const {
    return Vec2(GetTransform().LocalPosition()) - AnchorReference(ParentArea());
}

// Moves the element without `ChangeLayout`: its area is relative to its pivot, so children need no
// adjustment. The local z is kept.
void UiRect::SetAnchoredPosition(Vec2 position) {
    Transform& transform = GetTransform();
    const Vec2 local = AnchorReference(ParentArea()) + position;
    transform.SetLocalPosition(Vec3(local, transform.LocalPosition().z));
}

void UiRect::SetAnchors(Vec2 anchorMin, Vec2 anchorMax) {
    ChangeLayout([&] {
        // Read before the anchors change, since they define its reference point. Anchored position
        // and size delta survive; the resulting size may not.
        const Vec2 anchored = AnchoredPosition();
        anchorMin_ = anchorMin;
        anchorMax_ = anchorMax;
        SetAnchoredPosition(anchored);
    });
}

void UiRect::SetPivot(Vec2 pivot) {
    ChangeLayout([&] {
        const Vec2 size = Size();
        const Vec2 anchored = AnchoredPosition();
        const Vec2 oldPivot = pivot_;
        pivot_ = pivot;
        SetAnchoredPosition(anchored + (pivot - oldPivot) * size);
    });
}

void UiRect::SetSizeDelta(Vec2 sizeDelta) {
    ChangeLayout([&] { sizeDelta_ = sizeDelta; });
}

void UiRect::SetSize(Vec2 size) {
    SetSizeDelta(size - ParentArea().Size() * (anchorMax_ - anchorMin_));
}

Vec2 UiRect::OffsetMin() const { return AnchoredPosition() - sizeDelta_ * pivot_; }

Vec2 UiRect::OffsetMax() const { return AnchoredPosition() + sizeDelta_ * (Vec2(1.0f) - pivot_); }

void UiRect::SetOffsetMin(Vec2 offset) {
    ChangeLayout([&] {
        const Vec2 change = offset - OffsetMin();
        const Vec2 anchored = AnchoredPosition();
        sizeDelta_ -= change;
        // Keeps the max offset fixed. With pivot 0.5, delta 100 and anchored position 50, raising
        // the min offset from 0 to 10 gives delta 90 and position 55: offsets 10 and 100.
        SetAnchoredPosition(anchored + change * (Vec2(1.0f) - pivot_));
    });
}

void UiRect::SetOffsetMax(Vec2 offset) {
    ChangeLayout([&] {
        const Vec2 change = offset - OffsetMax();
        const Vec2 anchored = AnchoredPosition();
        sizeDelta_ += change;
        // The mirror case: growing by `change` while moving by its pivot share leaves the min
        // offset where it was.
        SetAnchoredPosition(anchored + change * pivot_);
    });
}

void UiRect::Stretch() {
    ChangeLayout([&] {
        anchorMin_ = Vec2(0.0f);
        anchorMax_ = Vec2(1.0f);
        sizeDelta_ = Vec2(0.0f);
        // Must follow the new anchors, which set the reference point; zero then fits the parent
        // exactly for any pivot.
        SetAnchoredPosition(Vec2(0.0f));
    });
}

std::array<Vec3, 4> UiRect::WorldCorners() const {
    const UiRectArea r = Rect();
    const Mat4 toWorld = GetTransform().LocalToWorld();
    const auto world = [&](float x, float y) { return Vec3(toWorld * Vec4(x, y, 0.0f, 1.0f)); };
    // The corners go round the edge, starting at min, so neighbours in the array share a side.
    return {world(r.min.x, r.min.y), world(r.min.x, r.max.y), world(r.max.x, r.max.y), world(r.max.x, r.min.y)};
}

std::array<Vec2, 4> UiRect::ScreenCorners() const {
    const std::array<Vec3, 4> world = WorldCorners();
    const Canvas* canvas = GetCanvas();
    std::array<Vec2, 4> screen;
    // Without a canvas, the world x and y are taken as screen coordinates.
    for (size_t i = 0; i < world.size(); ++i) screen[i] = canvas ? canvas->WorldToScreen(world[i]) : Vec2(world[i]);
    return screen;
}

Canvas* UiRect::GetCanvas() const { return Canvas::InParent(GetSceneObject()); }

}  // namespace engine
