// The framework's ready-made dialogs: message, text and information.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogFixture.h"
#include "engine/platform/HostServices.h"
#include "engine/platform/UrlEscape.h"
#include "shell/AppSetting.h"
#include "shell/BuildInfo.h"
#include "shell/KivConst.h"
#include "ui/dialogs/KivAppInfoModal.h"
#include "ui/dialogs/KivMessageModal.h"
#include "ui/dialogs/KivTextModal.h"

namespace Ostrel::testing {
namespace {

// Builds the framework's dialogs from templates made in code, opens them through ModalManager,
// presses their buttons and checks labels, callbacks, log lines and which dialogs remain. A test
// first hands its templates to UseTemplates, because opening a dialog looks up its template by the
// modal's type. The template builders wire the references that the tests read or press later.
// Checks made before a Run cover what happens inside the call itself, while those after it cover
// what needs simulated time, such as a dialog leaving.
class StandardDialogsTest : public DialogFixture {
protected:
    // The lambda wires every reference that the tests read from a text dialog: its background,
    // both labels, the close button and that button's caption. A new check on another part needs
    // its reference set here too.
    engine::ObjectTemplate TextTemplate() {
        return DialogTemplate<KivTextModal>("Text", [this](KivTextModal& modal, engine::SceneObject& body) {
            modal.background = BackgroundButton(modal);
            modal.titleLabel = AddLabel(body, "Title");
            modal.textLabel = AddLabel(body, "Text");
            engine::TextLabel* caption = nullptr;
            // AddButton fills the pointer passed as its last argument. The next line dereferences
            // it, so the two lines have to stay in this order.
            modal.closeButton = AddButton(body, "CloseButton", &caption);
            modal.closeButtonLabel = *caption;
        });
    }
    // No captions are collected here, since the tests only press these buttons. The one text they
    // read from this dialog is the version label.
    engine::ObjectTemplate AppInfoTemplate() {
        return DialogTemplate<KivAppInfoModal>("AppInfo",
                                               [this](KivAppInfoModal& modal, engine::SceneObject& body) {
                                                   modal.background = BackgroundButton(modal);
                                                   modal.closeButton = AddButton(body, "CloseButton");
                                                   modal.termsOfServiceButton = AddButton(body, "TermButton");
                                                   modal.privacyButton = AddButton(body, "PrivacyButton");
                                                   modal.licenseButton = AddButton(body, "LicenseButton");
                                                   modal.faqButton = AddButton(body, "FaqButton");
                                                   modal.contactButton = AddButton(body, "ContactButton");
                                                   modal.twitterButton = AddButton(body, "TwitterButton");
                                                   modal.versionLabel = AddLabel(body, "Version");
                                               });
    }
    // The dimmer of a dialog made a button.
    engine::Button& BackgroundButton(BaseModal& modal) {
        // Counts on the dimmer being the first child of the dialog's root. If the template put
        // another child in front, the button would land on that one and the background tests would
        // press the wrong object.
        engine::SceneObject& background = modal.GetTransform().Child(0).GetSceneObject();
        return background.AddComponent<engine::Button>();
    }
};

// A caption counts as missing when it is blank, not just when it is empty. The third case is
// U+3000, the full-width space of Japanese text, so a check for ASCII spaces alone would fail it.
TEST_F(StandardDialogsTest, MessageSetupShowsTheDenyButtonOnlyWithACaption) {
    UseTemplates({MessageTemplate()});
    struct Case {
        const char* denyCaption;
        bool shown;
    } cases[] = {{"", false}, {"   ", false}, {"\u3000", false}, {"いいえ", true}};
    for (const Case& c : cases) {
        // Nothing closes the message of the previous pass, so the dialogs pile up. The checks
        // therefore go through the pointer that Open returned.
        KivMessageModal* message = ModalManager::Open<KivMessageModal>();
        message->Setup("タイトル", "本文", "はい", {}, c.denyCaption);
        EXPECT_EQ(message->denyButton->GetSceneObject().ActiveSelf(), c.shown) << '"' << c.denyCaption << '"';
        EXPECT_EQ(message->titleLabel->Text(), "タイトル");
        EXPECT_EQ(message->textLabel->Text(), "本文");
        EXPECT_EQ(message->acceptButtonLabel->Text(), "はい");
    }
}

// Separates two moments: the callback belongs to the press, the disappearance to the end of the
// closing time.
TEST_F(StandardDialogsTest, AcceptRunsItsCallbackAtOnceAndTheDialogLeavesLater) {
    UseTemplates({MessageTemplate()});
    KivMessageModal* message = ModalManager::Open<KivMessageModal>();
    int accepted = 0;
    int denied = 0;
    message->Setup(
        "t", "x", "とじる", [&] { ++accepted; }, "やめる", [&] { ++denied; });
    Run(0.4f);
    message->acceptButton->Press();
    // Read before any further Run, so the callback must have run inside Press. A callback delayed
    // until the dialog is gone would leave 0 here.
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(denied, 0);
    EXPECT_TRUE(ModalManager::IsOpened());
    // The tolerance is one and a half frames at 60 per second, 0.025 s, so anything from 0.175 to
    // 0.225 s passes.
    EXPECT_NEAR(SecondsUntil([] { return !ModalManager::IsOpened(); }), 0.2f, 1.5f / 60.0f);
}

TEST_F(StandardDialogsTest, DenyClosesAndRunsItsOwnCallback) {
    UseTemplates({MessageTemplate()});
    KivMessageModal* message = ModalManager::Open<KivMessageModal>();
    int accepted = 0;
    int denied = 0;
    message->Setup(
        "t", "x", "はい", [&] { ++accepted; }, "いいえ", [&] { ++denied; });
    Run(0.4f);
    message->denyButton->Press();
    // Longer than the roughly 0.2 s that the accept test measures for leaving, so the dialog has
    // to be gone afterwards.
    Run(0.3f);
    EXPECT_EQ(accepted, 0);
    EXPECT_EQ(denied, 1);
    EXPECT_TRUE(Dialogs().empty());
}

// Without Setup there is no callback to run, and the press still has to close the dialog.
TEST_F(StandardDialogsTest, AMessageWithoutSetupOnlyCloses) {
    UseTemplates({MessageTemplate()});
    ModalManager::Open<KivMessageModal>();
    Run(0.4f);
    Dialogs().front()->GetSceneObject().GetComponent<KivMessageModal>()->acceptButton->Press();
    Run(0.3f);
    EXPECT_TRUE(Dialogs().empty());
}

// The close button of the inner text dialog takes the information dialog with it. The next test
// holds the contrast, where the background closes the text dialog alone.
TEST_F(StandardDialogsTest, TermsOpenATextDialogWhoseCloseButtonClosesBoth) {
    UseTemplates({AppInfoTemplate(), TextTemplate()});
    // Held as a Ref because the test asks at its end whether the dialog still exists. A Ref turns
    // false once its object is destroyed, which a raw pointer cannot show.
    engine::Ref<KivAppInfoModal> info = ModalManager::Open<KivAppInfoModal>();
    Run(0.4f);
    info->termsOfServiceButton->Press();
    // No Run lies between the press and this check, so the second dialog must open within Press.
    // It is an ASSERT because the next line takes the last entry.
    ASSERT_EQ(Dialogs().size(), 2u);
    auto* text = Dialogs().back()->GetSceneObject().GetComponent<KivTextModal>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->titleLabel->Text(), "利用規約");
    EXPECT_EQ(text->textLabel->Text(), AppSetting::TermsOfService());
    EXPECT_EQ(text->closeButtonLabel->Text(), "とじる");
    Run(0.4f);
    text->closeButton->Press();
    // Twice the 0.3 s that the information dialog gets in its own closing test, which leaves room
    // for the two to go one after the other.
    Run(0.6f);
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_FALSE(info);
}

TEST_F(StandardDialogsTest, TheTextDialogsBackgroundClosesOnlyItself) {
    UseTemplates({AppInfoTemplate(), TextTemplate()});
    engine::Ref<KivAppInfoModal> info = ModalManager::Open<KivAppInfoModal>();
    Run(0.4f);
    info->faqButton->Press();
    engine::Ref<KivTextModal> text = Dialogs().back()->GetSceneObject().GetComponent<KivTextModal>();
    EXPECT_EQ(text->titleLabel->Text(), "よくあるお問い合わせ");
    Run(0.4f);
    text->background->Press();
    // The same wait as in the test where both dialogs close, so an information dialog that closed
    // late would be noticed here as well.
    Run(0.6f);
    EXPECT_FALSE(text);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->IsActive);
}

// The text dialogs are never closed between passes. Each press adds one on top, and
// Dialogs().back() picks the newest.
TEST_F(StandardDialogsTest, EachTextButtonShowsItsTitleAndText) {
    UseTemplates({AppInfoTemplate(), TextTemplate()});
    KivAppInfoModal* info = ModalManager::Open<KivAppInfoModal>();
    struct Case {
        // Raw pointers are enough, since the information dialog that owns the buttons stays open
        // through the whole loop.
        engine::Button* button;
        const char* title;
        std::string text;
    } cases[] = {
        {info->termsOfServiceButton.Get(), "利用規約", AppSetting::TermsOfService()},
        {info->privacyButton.Get(), "プライバシーポリシー", AppSetting::Privacy()},
        {info->licenseButton.Get(), "ライセンス", AppSetting::License()},
        {info->faqButton.Get(), "よくあるお問い合わせ", AppSetting::Faq()},
    };
    for (const Case& c : cases) {
        c.button->Press();
        auto* text = Dialogs().back()->GetSceneObject().GetComponent<KivTextModal>();
        ASSERT_NE(text, nullptr) << c.title;
        EXPECT_EQ(text->titleLabel->Text(), c.title);
        EXPECT_EQ(text->textLabel->Text(), c.text);
    }
}

TEST_F(StandardDialogsTest, TwoTextTemplatesMakeTheTermsButtonLogTheDuplicateAndShowNothing) {
    // The second text template gets no wiring, as it only has to exist: two templates of one modal
    // type make the lookup ambiguous, and neither is opened.
    UseTemplates({AppInfoTemplate(), TextTemplate(), DialogTemplate<KivTextModal>("OtherText")});
    KivAppInfoModal* info = ModalManager::Open<KivAppInfoModal>();
    std::vector<std::string> errors;
    // Installed after the information dialog is open, so only errors logged from here on are
    // counted. The vector is declared first because the sink's lambda refers to it.
    engine::ScopedLogSink sink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    info->termsOfServiceButton->Press();
    // The one dialog left is the information dialog itself.
    EXPECT_EQ(Dialogs().size(), 1u);
    ASSERT_EQ(errors.size(), 1u);
    // The log line names the modal type and lists both templates in the order given to
    // UseTemplates. Searching for a part of it leaves room for text around the message.
    EXPECT_NE(errors.front().find("Ostrel::KivTextModalが複数見つかりました。(Text,OtherText)"), std::string::npos)
        << errors.front();
}

TEST_F(StandardDialogsTest, VersionLabelShowsTheVersionAndTheBuildNumber) {
    // Set before Open, because the label is read right after it with no frame in between.
    engine::DeviceInfo::Current().appVersion = "1.2.3";
    UseTemplates({AppInfoTemplate()});
    KivAppInfoModal* info = ModalManager::Open<KivAppInfoModal>();
    EXPECT_EQ(info->versionLabel->Text(), "1.2.3 (" + BuildInfo::BuildNumber() + ")");
}

TEST_F(StandardDialogsTest, ContactAndSocialButtonsOpenTheirLinks) {
    engine::DeviceInfo& running = engine::DeviceInfo::Current();
    running.appVersion = "1.2.3";
    running.productName = "Phase Runner";
    running.platform = engine::DevicePlatform::Android;
    UseTemplates({AppInfoTemplate()});
    KivAppInfoModal* info = ModalManager::Open<KivAppInfoModal>();
    std::vector<std::string> opened;
    {
        // The argument is the fixture's member called engine, while the same word before :: names
        // the namespace. The service set lives only in this block, so both presses have to happen
        // inside it. The list of links is declared outside and outlives it.
        engine::HostServiceSet services(engine);
        services.InstallUrlOpener([&](std::string_view url) { opened.emplace_back(url); });
        info->contactButton->Press();
        info->twitterButton->Press();
    }

    // The body starts with two line breaks, and the colons are full-width characters, so an ASCII
    // colon here would break the comparison.
    const std::string body = "\n\nversion：1.2.3\nPlatform：Android";
    ASSERT_EQ(opened.size(), 2u);
    // Subject and body are escaped one by one. Escaping the whole link would also change the ?, &
    // and = that separate its parts.
    EXPECT_EQ(opened[0], "mailto:" + std::string(KivConst::contactEmail()) +
                             "?subject=" + engine::EscapeUrl("Phase Runnerお問い合わせ") +
                             "&body=" + engine::EscapeUrl(body));
    EXPECT_EQ(opened[1], KivAppInfoModal::SocialPageUrl());
    EXPECT_EQ(Dialogs().size(), 1u) << "links leave the dialog open";
}

TEST_F(StandardDialogsTest, CloseAndBackgroundCloseTheInformationDialog) {
    UseTemplates({AppInfoTemplate()});
    // Pointers to members let one loop cover both ways of closing. The two members must have the
    // same type, or the braced list could not be deduced. Each pass opens a new dialog, after the
    // previous pass has shown that none is left.
    for (auto button : {&KivAppInfoModal::closeButton, &KivAppInfoModal::background}) {
        KivAppInfoModal* info = ModalManager::Open<KivAppInfoModal>();
        Run(0.4f);
        (info->*button)->Press();
        Run(0.3f);
        EXPECT_TRUE(Dialogs().empty());
    }
}

}  // namespace
}  // namespace Ostrel::testing
