// Button: clicks and submits become the click signal.
#include "engine/uikit/Button.h"

namespace engine {

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left) Press();
}

void Button::OnSubmit(BaseEventData& eventData) { Press(); }

}  // namespace engine
