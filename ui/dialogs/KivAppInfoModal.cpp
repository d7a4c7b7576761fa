/*
 * Creation wires whichever buttons the template has set and fills in the version label. The text
 * buttons open a KivTextModal through ModalManager, on top of this dialog, while the contact and
 * social buttons hand a link to the platform. Only the two closing handlers use this instance; the
 * others call static functions and read their text or link at the moment of the click.
 */
#include "ui/dialogs/KivAppInfoModal.h"

#include "engine/core/Log.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/OpenUrl.h"
#include "engine/platform/UrlEscape.h"
#include "shell/AppSetting.h"
#include "shell/BuildInfo.h"
#include "shell/KivConst.h"
#include "ui/dialogs/KivTextModal.h"
#include "ui/dialogs/ModalManager.h"

// From the build (see the top-level CMakeLists.txt).
#ifndef PR_SOCIAL_PAGE_URL
#define PR_SOCIAL_PAGE_URL ""
#endif

namespace Ostrel {

namespace {

const char* PlatformName(engine::DevicePlatform platform) {
    switch (platform) {
        case engine::DevicePlatform::Android:
            return "Android";
        case engine::DevicePlatform::Ios:
            return "iOS";
        case engine::DevicePlatform::Desktop:
            return "Desktop";
    }
    // Reached only by a value outside the listed platforms; the switch has no default.
    return "Desktop";
}

}  // namespace

std::string_view KivAppInfoModal::SocialPageUrl() { return PR_SOCIAL_PAGE_URL; }

std::string KivAppInfoModal::VersionText() {
    return engine::DeviceInfo::Current().appVersion + " (" + BuildInfo::BuildNumber() + ")";
}

std::string KivAppInfoModal::ContactMailLink() {
    const engine::DeviceInfo& device = engine::DeviceInfo::Current();
    const std::string subject = device.productName + "お問い合わせ";
    // The two leading line breaks leave room for the user's message above the version and platform
    // lines.
    const std::string body =
        "\n\nversion：" + device.appVersion + "\nPlatform：" + PlatformName(device.platform);
    // Subject and body contain Japanese text and line breaks, which cannot stand raw in a link, so
    // each is escaped separately; the separators around them must stay unescaped.
    return "mailto:" + std::string(KivConst::contactEmail()) + "?subject=" + engine::EscapeUrl(subject) +
           "&body=" + engine::EscapeUrl(body);
}

void KivAppInfoModal::ShowText(const char* title, const std::string& text) {
    // Open gives null when the scene has no manager, and then nothing is shown. A failed template
    // pick is not caught here: ModalPickError passes on to the caller.
    if (KivTextModal* modal = ModalManager::Open<KivTextModal>()) modal->Setup(title, text, "とじる");
}

void KivAppInfoModal::OnCreated() {
    if (closeButton) closeButton->onClick.AddListener([this] { Close(); });
    if (background) background->onClick.AddListener([this] { Close(); });
    if (termsOfServiceButton)
        termsOfServiceButton->onClick.AddListener([] { ShowText("利用規約", AppSetting::TermsOfService()); });
    if (privacyButton)
        privacyButton->onClick.AddListener([] { ShowText("プライバシーポリシー", AppSetting::Privacy()); });
    if (licenseButton)
        licenseButton->onClick.AddListener([] { ShowText("ライセンス", AppSetting::License()); });
    if (faqButton)
        faqButton->onClick.AddListener([] { ShowText("よくあるお問い合わせ", AppSetting::Faq()); });
    if (contactButton) contactButton->onClick.AddListener([] { engine::OpenUrl(ContactMailLink()); });
    if (twitterButton) twitterButton->onClick.AddListener([] { engine::OpenUrl(SocialPageUrl()); });
    if (versionLabel) versionLabel->SetText(VersionText());
}

}  // namespace Ostrel
