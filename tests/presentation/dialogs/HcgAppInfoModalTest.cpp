// The game's information dialog on a dialog manager: its version, each link opening its
// own page from the game's settings, and both ways to close it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/DialogFixture.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/HostServices.h"
#include "presentation/HcgSetting.h"
#include "presentation/dialogs/HcgAppInfoModal.h"
#include "ui/buttons/TextButton.h"

namespace Ostrel::testing {
namespace {

// Opens the information dialog from a template built in code, presses its buttons and records the
// addresses that it asks the host to open. The constructor installs the recording opener and
// registers the template, so both are in place before OpenDialog asks the manager for a dialog.
// Time moves only through Run, which carries the opening and closing and lets the double-tap
// filter expire.
class HcgAppInfoModalTest : public DialogFixture {
protected:
    HcgAppInfoModalTest() {
        services.InstallUrlOpener([this](std::string_view url) { opened.emplace_back(url); });
        UseTemplates({DialogTemplate<HcgAppInfoModal>(
            "HcgAppInfoModal", [this](HcgAppInfoModal& modal, engine::SceneObject& body) {
                // The dimmer behind the body, the template's first child.
                modal.background = modal.GetTransform().Child(0).GetSceneObject().AddComponent<engine::Button>();
                modal.closeButton = AddButton(body, "CloseButton");
                modal.termButton = AddTextButton(body, "TermButton");
                modal.privacyButton = AddTextButton(body, "PrivacyButton");
                modal.versionLabel = AddLabel(body, "VersionLabel");
            })});
    }
    // Gives the button its own rectangle and a child label before the TextButton component is
    // added.
    TextButton& AddTextButton(engine::SceneObject& parent, const std::string& name) {
        engine::SceneObject& object = scene.CreateObject(name, &parent.GetTransform());
        object.AddComponent<engine::UiRect>();
        AddLabel(object, "Label");
        return object.AddComponent<TextButton>();
    }
    HcgAppInfoModal& OpenDialog() {
        HcgAppInfoModal* dialog = ModalManager::Open<HcgAppInfoModal>();
        Run(0.4f);
        return *dialog;
    }

    std::vector<std::string> opened;
    // Built on the engine of the base fixture. Being declared after the list, it is destroyed
    // first, so the opener it was given does not outlive the list it writes to.
    engine::HostServiceSet services{engine};
};

TEST_F(HcgAppInfoModalTest, ShowsTheVersionAndEachLinkOpensItsOwnPage) {
    const HcgSetting& setting = HcgSetting::Get();
    // With equal addresses, two swapped links would pass the comparison below unnoticed.
    ASSERT_NE(setting.termsOfUseUrl, setting.privacyPolicyUrl);
    HcgAppInfoModal& dialog = OpenDialog();
    EXPECT_EQ(dialog.versionLabel->Text(), engine::DeviceInfo::Current().appVersion);
    dialog.termButton->Press();
    Run(0.5f);  // past the double-tap filter
    dialog.privacyButton->Press();
    EXPECT_EQ(opened, (std::vector<std::string>{setting.termsOfUseUrl, setting.privacyPolicyUrl}));
    Run(0.3f);
    EXPECT_EQ(Dialogs().size(), 1u) << "opening a link leaves the dialog open";
}

TEST_F(HcgAppInfoModalTest, TheCloseButtonAndTheBackgroundEachCloseIt) {
    // Walks over pointers to members so that both buttons go through the same steps. The second
    // pass opens a new dialog, which needs the first one to be gone.
    for (auto button : {&HcgAppInfoModal::closeButton, &HcgAppInfoModal::background}) {
        HcgAppInfoModal& dialog = OpenDialog();
        (dialog.*button)->Press();
        Run(0.5f);
        EXPECT_TRUE(Dialogs().empty()) << (button == &HcgAppInfoModal::closeButton ? "close" : "background");
        EXPECT_TRUE(opened.empty());
    }
}

}  // namespace
}  // namespace Ostrel::testing
