// Button: a control whose click (press and release on it, or submit) calls its listeners.
#pragma once

#include "engine/uikit/Selectable.h"
#include "engine/uikit/Signal.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    // Called on every click while the button is interactable.
    Signal<> onClick{this, "onClick"};

    // A click as the event system gives it; also how tests and automation press it.
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
};

}  // namespace engine
