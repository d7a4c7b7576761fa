// Selectable: base of the UI controls that take input (button, slider, input field).
//
// A control is interactable when its own flag is on and every UI group above it allows
// interaction. Pressing an interactable control selects it.
#pragma once

#include "engine/core/Component.h"
#include "engine/uikit/EventHandlers.h"

namespace engine {

class Selectable : public Component,
                   public PointerDownHandler,
                   public SelectHandler,
                   public DeselectHandler {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // Own flag, groups above, and active and enabled.
    bool IsInteractable() const;
    bool IsSelected() const { return selected_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

private:
    bool interactable_ = true;
    bool selected_ = false;
};

}  // namespace engine
