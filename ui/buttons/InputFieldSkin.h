// InputFieldSkin: shows a shadow image under a text input field while it is edited.
//
// Sits on the same object as the field. Hidden at first activation, shown when the field
// is selected, hidden again when the edit ends (confirmed or left).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/uikit/EventHandlers.h"
#include "engine/uikit/Image.h"

namespace Ostrel {

class InputFieldSkin : public engine::Component, public engine::SelectHandler {
public:
    engine::Ref<engine::Image> shadow;  // set on the scene object

    void OnFirstActivated() override;
    // The event data is not used.
    void OnSelect(engine::BaseEventData& eventData) override;

private:
    void ShowShadow(bool shown);
};

}  // namespace Ostrel
