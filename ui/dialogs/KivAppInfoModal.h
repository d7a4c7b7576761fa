// KivAppInfoModal: the application information dialog.
//
// Shows the version with the build number and offers the terms of use, the privacy
// policy, the licences and the FAQ (each in a text dialog opened over this one), a
// pre-filled contact e-mail and the application's social-network page.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/TextLabel.h"
#include "ui/dialogs/BaseModal.h"

namespace Ostrel {

class KivAppInfoModal : public BaseModal {
public:
    // Set on the template.
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> background;
    engine::Ref<engine::Button> termsOfServiceButton;
    engine::Ref<engine::Button> privacyButton;
    engine::Ref<engine::Button> licenseButton;
    engine::Ref<engine::Button> faqButton;
    engine::Ref<engine::Button> contactButton;
    engine::Ref<engine::Button> twitterButton;
    engine::Ref<engine::TextLabel> versionLabel;

    // "1.0.0 (42)": the application version and the build number.
    static std::string VersionText();
    // The mailto link of the contact button, subject and body escaped.
    static std::string ContactMailLink();
    // The app's social-network page, a setting of the build.
    static std::string_view SocialPageUrl();

    void OnCreated() override;

private:
    static void ShowText(const char* title, const std::string& text);
};

}  // namespace Ostrel
