// Slider: a normalised value 0..1, set in code or by pressing and dragging along it.
#pragma once

#include "engine/core/Ref.h"
#include "engine/uikit/Selectable.h"
#include "engine/uikit/Signal.h"
#include "engine/uikit/UiRect.h"

namespace engine {

class Slider : public Selectable, public DragHandler, public InitializePotentialDragHandler {
public:
    Signal<float> onValueChanged{this, "onValueChanged"};
    // The fill that shows the value: stretched over the track up to the value (none: no fill).
    Ref<UiRect> fillRect;

    float Value() const { return value_; }
    // Clamped to 0..1; listeners hear only real changes.
    void SetValue(float value);
    // Sets the value without calling the listeners.
    void SetValueWithoutNotify(float value);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

private:
    void SetFromPointer(const PointerEventData& eventData);
    void UpdateFill();
    float value_ = 0.0f;
};

}  // namespace engine
