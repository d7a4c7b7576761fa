// HcgAppInfoModal: the information dialog: the version, the terms and the privacy links.
#pragma once

#include "engine/core/Ref.h"
#include "ui/dialogs/BaseModal.h"

namespace engine {
class Button;
class TextLabel;
}  // namespace engine

namespace Ostrel {

class TextButton;

class HcgAppInfoModal : public BaseModal {
public:
    // Set on the template.
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> background;
    engine::Ref<TextButton> termButton;
    engine::Ref<TextButton> privacyButton;
    engine::Ref<engine::TextLabel> versionLabel;

    void OnCreated() override;
};

}  // namespace Ostrel
