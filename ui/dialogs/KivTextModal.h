// KivTextModal: a titled text with a close button.
//
// The close button closes this dialog and the one below it (such as the information
// dialog that opened it); the background closes this dialog only.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/TextLabel.h"
#include "ui/dialogs/BaseModal.h"

namespace Ostrel {

class KivTextModal : public BaseModal {
public:
    // Set on the template.
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> background;
    engine::Ref<engine::TextLabel> closeButtonLabel;
    engine::Ref<engine::TextLabel> titleLabel;
    engine::Ref<engine::TextLabel> textLabel;

    void Setup(std::string_view title, std::string_view text, std::string_view closeButtonText = "とじる");

    void OnCreated() override;
};

}  // namespace Ostrel
