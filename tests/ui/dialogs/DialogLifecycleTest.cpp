// The order in which dialogs live through opening and closing: every hook, callback,
// change of IsActive and of the body's input, the open list and destruction, one journal
// per case.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "DialogFixture.h"
#include "ui/dialogs/KivMessageModal.h"

namespace Ostrel::testing {
namespace {

class DialogLifecycleTest;

struct LifecycleCase {
    const char* name;
    // Starts with the templates "Notice", "Other" and "Bare" (no body nor background) of
    // probe dialogs and the message dialog; every case then runs until all is still.
    std::function<void(DialogLifecycleTest&)> act;
    Journal expected;
    friend void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }
};

class NoticeModal : public ProbeModal {};

class DialogLifecycleTest : public DialogFixture, public ::testing::WithParamInterface<LifecycleCase> {
public:
    ModalManager::Callback Noting(std::string line) {
        return [this, line = std::move(line)] { journal.Note(line); };
    }
    // Opens the template of that name and lets it open completely.
    NoticeModal* Opened(const char* name) {
        NoticeModal* modal = ModalManager::Open<NoticeModal>(name);
        Run(0.4f);
        Take();
        return modal;
    }
    using DialogFixture::Run;
    using DialogFixture::Tap;
    using DialogFixture::Take;
    using DialogFixture::scene;
};

using T = DialogLifecycleTest;

TEST_P(DialogLifecycleTest, JournalFollowsTheOrderOfTheOperation) {
    UseTemplates({DialogTemplate<NoticeModal>("Notice"), DialogTemplate<NoticeModal>("Other"),
                  DialogTemplate<NoticeModal>("Bare", {}, false), MessageTemplate()});
    Take();
    GetParam().act(*this);
    Run(1.0f);
    EXPECT_EQ(Take(), GetParam().expected);
}

// clang-format off
const LifecycleCase cases[] = {
    {"Open", [](T&) { ModalManager::Open<NoticeModal>("Notice"); }, {
        "ModalManager:IsOpened=true", "Notice:OnStartOpen",
        "Notice:input on", "Notice:OnFinishOpen", "Notice:IsActive=true"}},
    {"BaseModalClose", [](T& t) { t.Opened("Notice")->Close(t.Noting("onFinishClose")); }, {
        "Notice:IsActive=false", "Notice:OnStartClose", "Notice:input off",
        "Notice:destroyed", "onFinishClose", "ModalManager:IsOpened=false", "Notice:OnFinishClose"}},
    {"CloseDuringTheOpening", [](T& t) {
        ModalManager::Open<NoticeModal>("Notice");
        t.Run(0.1f);
        ModalManager::CloseLast(t.Noting("onFinishClose"));
    }, {
        "ModalManager:IsOpened=true", "Notice:OnStartOpen",
        "ModalManager:IsOpened=false", "Notice:input on", "Notice:OnFinishOpen", "Notice:OnStartClose",
        "Notice:input off", "Notice:destroyed", "onFinishClose", "Notice:OnFinishClose"}},
    {"CloseLast", [](T& t) {
        t.Opened("Notice");
        ModalManager::CloseLast(t.Noting("onFinishClose"));
    }, {
        "ModalManager:IsOpened=false", "Notice:IsActive=false", "Notice:OnStartClose", "Notice:input off",
        "Notice:destroyed", "onFinishClose", "Notice:OnFinishClose"}},
    {"CloseAllClosesTheTopThenTheOneBelow", [](T& t) {
        t.Opened("Bare");
        t.Opened("Other");
        t.Opened("Notice");
        ModalManager::CloseAll();
    }, {
        "Notice:IsActive=false", "Notice:OnStartClose", "Notice:input off",
        "Other:IsActive=false", "Notice:destroyed", "Other:OnStartClose", "Other:input off", "Notice:OnFinishClose",
        "Other:destroyed", "Other:OnFinishClose"}},
    {"ATemplateWithoutBodyOrBackground", [](T& t) {
        ModalManager::Open<NoticeModal>("Bare");
        t.Run(0.4f);
        ModalManager::CloseLast();
    }, {
        "ModalManager:IsOpened=true", "Bare:OnStartOpen", "Bare:input on", "Bare:OnFinishOpen", "Bare:IsActive=true",
        "ModalManager:IsOpened=false", "Bare:IsActive=false", "Bare:OnStartClose", "Bare:input off",
        "Bare:destroyed", "Bare:OnFinishClose"}},
    {"DestroyedWhileOpening", [](T& t) {
        NoticeModal* notice = ModalManager::Open<NoticeModal>("Notice");
        t.Run(0.1f);
        t.scene.Destroy(notice->GetSceneObject());
    }, {
        "ModalManager:IsOpened=true", "Notice:OnStartOpen", "Notice:destroyed", "Notice:OnFinishOpen"}},
    {"TapsDuringTheOpeningAndTheClosing", [](T& t) {
        ModalManager::Open<NoticeModal>("Notice");
        t.Tap();
        t.Run(0.4f);
        t.Tap();
        ModalManager::CloseLast();
        t.Tap();
    }, {
        "ModalManager:IsOpened=true", "Notice:OnStartOpen", "Notice:input on", "Notice:OnFinishOpen",
        "Notice:IsActive=true", "Notice:tap",
        "ModalManager:IsOpened=false", "Notice:IsActive=false", "Notice:OnStartClose", "Notice:input off",
        "Notice:destroyed", "Notice:OnFinishClose"}},
    {"AcceptClosesAndThenCallsBack", [](T& t) {
        KivMessageModal* message = ModalManager::Open<KivMessageModal>();
        message->Setup("t", "x", "とじる", t.Noting("onAccepted"));
        t.Run(0.4f);
        t.Take();
        message->acceptButton->Press();
    }, {
        "Message:IsActive=false", "Message:input off", "onAccepted",
        "ModalManager:IsOpened=false", "Message:destroyed"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, DialogLifecycleTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<LifecycleCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace Ostrel::testing
