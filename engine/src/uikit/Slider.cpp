// Slider: a value along the rectangle's width, set by the pointer or in code.
#include "engine/uikit/Slider.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/uikit/UiRect.h"

namespace engine {

void Slider::SetValueWithoutNotify(float value) {
    value_ = std::clamp(value, 0.0f, 1.0f);
    UpdateFill();
}

void Slider::UpdateFill() {
    if (!fillRect) return;
    fillRect->SetAnchors(Vec2(0.0f, 0.0f), Vec2(value_, 1.0f));
    fillRect->SetOffsetMin(Vec2(0.0f));
    fillRect->SetOffsetMax(Vec2(0.0f));
}

void Slider::SetValue(float value) {
    const float before = value_;
    SetValueWithoutNotify(value);
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetFromPointer(const PointerEventData& eventData) {
    const UiRect* rect = UiRect::On(GetSceneObject());
    if (!rect) return;
    // Bottom-left and bottom-right corners span the track on screen.
    const std::array<Vec2, 4> corners = rect->ScreenCorners();
    const Vec2 track = corners[3] - corners[0];
    const float length2 = glm::dot(track, track);
    if (length2 <= 0.0f) return;
    SetValue(glm::dot(eventData.position - corners[0], track) / length2);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button == PointerButton::Left && IsInteractable()) SetFromPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left && IsInteractable()) SetFromPointer(eventData);
}

// The handle follows the finger at once, without waiting for the drag threshold.
void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

}  // namespace engine
