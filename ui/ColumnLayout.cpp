/*
 * Every frame, a running offset moves down the active children that carry a UiRect, placing each
 * by its middle, and what it has reached at the end sets the element's own height.
 */
#include "ui/ColumnLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/uikit/UiRect.h"

namespace Ostrel {

void ColumnLayout::OnFrame(float) { Arrange(); }

void ColumnLayout::Arrange() {
    engine::UiRect* own = GetSceneObject().GetComponent<engine::UiRect>();
    if (!own) return;
    float top = padding;
    bool first = true;
    for (engine::Transform* child : GetTransform().Children()) {
        engine::SceneObject& row = child->GetSceneObject();
        engine::UiRect* rect = row.ActiveSelf() ? row.GetComponent<engine::UiRect>() : nullptr;
        if (!rect) continue;
        if (!first) top += spacing;
        first = false;
        const float height = rect->SizeDelta().y;
        // With the default padding and spacing, rows 100 and 80 high land at -110 and -230: 60 +
        // 50, then 160 + 30 + 40.
        const engine::Vec2 place{rect->AnchoredPosition().x, -(top + height * 0.5f)};
        // Unchanged places are left alone: a set marks the layout for a refresh.
        if (rect->AnchoredPosition() != place) rect->SetAnchoredPosition(place);
        top += height;
    }
    // With no shown row, the height is padding twice, 120 by default.
    const engine::Vec2 size{own->SizeDelta().x, top + padding};
    if (own->SizeDelta() != size) own->SetSizeDelta(size);
}

}  // namespace Ostrel
