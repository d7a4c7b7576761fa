// KivMessageModal: a message with a title, a text, an accept button and an optional
// deny button, each with its own callback.
//
// A button closes the dialog and runs its callback at once, while the dialog starts to
// fade out. The background does nothing: only the buttons close this dialog.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/TextLabel.h"
#include "ui/dialogs/BaseModal.h"

namespace Ostrel {

class KivMessageModal : public BaseModal {
public:
    // Set on the template.
    engine::Ref<engine::TextLabel> titleLabel;
    engine::Ref<engine::TextLabel> textLabel;
    engine::Ref<engine::Button> acceptButton;
    engine::Ref<engine::TextLabel> acceptButtonLabel;
    engine::Ref<engine::Button> denyButton;
    engine::Ref<engine::TextLabel> denyButtonLabel;

    // Run after accept and after deny; each Setup replaces them.
    Callback onAccepted;
    Callback onDenied;

    // The deny button shows only with a caption that is not blank.
    void Setup(std::string_view title, std::string_view text, std::string_view acceptButtonText = "とじる",
               Callback onAccepted = {}, std::string_view denyButtonText = "", Callback onDenied = {});

    void OnCreated() override;
};

}  // namespace Ostrel
