// UiRect: the rectangle of a UI element, laid out inside its parent's rectangle.
//
// Anchors are fractions of the parent rectangle (0,0 bottom left, 1,1 top right); when
// both anchors are equal the element has a fixed size, otherwise it stretches with the
// parent. The pivot is the point of the element (in fractions of its own size) that sits
// at its transform's local position, and about which it scales and rotates.
//
// The transform is the truth for placement (tweens move it directly); the anchored
// position is derived from it. When a rectangle changes size, its children keep their
// anchored positions and stretched children resize with it. Units are those of the
// canvas (reference pixels); on an overlay canvas world units are screen pixels.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;

// An axis-aligned rectangle in the element's local space, relative to its pivot.
struct UiRectArea {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    friend bool operator==(const UiRectArea&, const UiRectArea&) = default;
};

class UiRect : public Component {
public:
    UiRect();
    ~UiRect() override;

    Vec2 AnchorMin() const { return anchorMin_; }  // default (0.5, 0.5)
    Vec2 AnchorMax() const { return anchorMax_; }  // default (0.5, 0.5)
    Vec2 Pivot() const { return pivot_; }          // default (0.5, 0.5)
    // Size minus the anchored area's size: the size itself when the anchors meet.
    Vec2 SizeDelta() const { return sizeDelta_; }  // default (100, 100)
    void SetAnchors(Vec2 anchorMin, Vec2 anchorMax);
    void SetAnchorMin(Vec2 anchorMin) { SetAnchors(anchorMin, anchorMax_); }
    void SetAnchorMax(Vec2 anchorMax) { SetAnchors(anchorMin_, anchorMax); }
    // Keeps the rectangle's corners where they are in the parent.
    void SetPivot(Vec2 pivot);
    void SetSizeDelta(Vec2 sizeDelta);
    // Sets the size along both axes, whatever the anchors.
    void SetSize(Vec2 size);

    // Pivot's offset from the anchor reference point (the pivot-weighted point of the
    // anchored area in the parent).
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    // Corner offsets from the anchors: lower left, upper right.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 offset);
    void SetOffsetMax(Vec2 offset);
    // Anchors (0,0)-(1,1), both offsets zero: fills the parent.
    void Stretch();

    // The rectangle in local space (relative to the pivot).
    UiRectArea Rect() const;
    Vec2 Size() const { return Rect().Size(); }
    // Corners in world space: bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> WorldCorners() const;
    // Corners in screen pixels (origin bottom left), in the same order, through the canvas.
    std::array<Vec2, 4> ScreenCorners() const;
    // The canvas this element is drawn on: the nearest Canvas on it or a parent.
    Canvas* GetCanvas() const;
    // The rectangle on `object`, added when it has none.
    static UiRect& Of(SceneObject& object);
    // The rectangle of the parent element, or none (zero size) when there is none.
    UiRect* ParentRect() const;
    // The live rectangle on `object`, or null; asking casts nothing per component.
    static UiRect* On(const SceneObject& object);

private:
    friend class Canvas;
    friend class UiSystem;
    UiRectArea RectIn(const UiRectArea& parent) const;
    Vec2 AnchorReference(const UiRectArea& parent) const;
    UiRectArea ParentArea() const;
    // Applies `change` to the layout, then lets the children follow the new rectangle.
    template <class Change>
    void ChangeLayout(Change&& change);
    void ParentChanged(const UiRectArea& before, const UiRectArea& after);
    void ChildrenFollow(const UiRectArea& before, const UiRectArea& after);

    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 sizeDelta_{100.0f};
};

}  // namespace engine
