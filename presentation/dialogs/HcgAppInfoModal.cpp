#include "presentation/dialogs/HcgAppInfoModal.h"

#include "engine/platform/DeviceInfo.h"
#include "engine/platform/OpenUrl.h"
#include "engine/uikit/TextLabel.h"
#include "presentation/HcgSetting.h"
#include "ui/buttons/TextButton.h"

namespace Ostrel {

void HcgAppInfoModal::OnCreated() {
    closeButton->onClick.AddListener([this] { Close(); });
    background->onClick.AddListener([this] { Close(); });
    // The ordinary click: every tap opens the page, the dialog stays open.
    termButton->onClick.AddListener([] { engine::OpenUrl(HcgSetting::Get().termsOfUseUrl); });
    privacyButton->onClick.AddListener([] { engine::OpenUrl(HcgSetting::Get().privacyPolicyUrl); });
    versionLabel->SetText(engine::DeviceInfo::Current().appVersion);
}

}  // namespace Ostrel
