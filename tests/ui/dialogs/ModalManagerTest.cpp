// The dialog manager and the base dialog: picking templates, the open list, the two
// animations and the order of the hooks.
#include <gtest/gtest.h>

#include <string>

#include "DialogFixture.h"
#include "ui/dialogs/KivLoadingModal.h"
#include "ui/dialogs/KivMessageModal.h"

namespace Ostrel::testing {

// Outside the anonymous namespace, so that their full names read plainly in messages.
class NoticeModal : public ProbeModal {};
// Has the same hooks as NoticeModal but is a type of its own, so tests can show that lookups go by
// type and not merely by "some dialog is open".
class OtherModal : public ProbeModal {};

namespace {

// A frame and a half of slack: the tween runner moves in whole frames.
constexpr float Slack = 1.5f / 60.0f;

// Adds one helper to the shared fixture. Each test gets a fresh engine and manager, so a dialog
// left open by one test cannot reach the next.
class ModalManagerTest : public DialogFixture {
protected:
    // Turns the outcome of a pick into text. Only ModalPickError is caught, so another exception
    // type still fails the test, and a pick that wrongly succeeds shows up as "no error" in the
    // comparison.
    std::string PickError(const std::function<void()>& open) {
        try {
            open();
        } catch (const ModalPickError& error) {
            return error.what();
        }
        return "no error";
    }
};

TEST_F(ModalManagerTest, PickFailuresRaiseTheirMessagesAndCreateNothing) {
    // Two templates share NoticeModal to make it ambiguous. KivMessageModal has no template at
    // all, which gives the first case its "not found" message.
    UseTemplates({DialogTemplate<NoticeModal>("NoticeA"), DialogTemplate<NoticeModal>("NoticeB"),
                  DialogTemplate<KivLoadingModal>("Loading")});
    // The blank name " \t" must give the same message as no name. "noticeA" differs from "NoticeA"
    // only in case and must not match, so names are compared case-sensitively.
    struct Case {
        std::function<void()> open;
        std::string message;
    } cases[] = {
        {[] { ModalManager::Open<KivMessageModal>(); }, "Ostrel::KivMessageModalが見つかりません"},
        {[] { ModalManager::Open<NoticeModal>(); },
         "Ostrel::testing::NoticeModalが複数見つかりました。(NoticeA,NoticeB)\n"
         "Openメソッドの引数にnameを追加してモーダルを特定してください"},
        {[] { ModalManager::Open<NoticeModal>(" \t"); },
         "Ostrel::testing::NoticeModalが複数見つかりました。(NoticeA,NoticeB)\n"
         "Openメソッドの引数にnameを追加してモーダルを特定してください"},
        {[] { ModalManager::Open<NoticeModal>("noticeA"); },
         "noticeA という名前を持つ Ostrel::testing::NoticeModal は見つかりませんでした"},
    };
    // The list is checked after each case, because a dialog left behind by one failed pick would
    // otherwise go unnoticed.
    for (const Case& c : cases) {
        EXPECT_EQ(PickError(c.open), c.message);
        EXPECT_TRUE(Dialogs().empty());
        EXPECT_FALSE(ModalManager::IsOpened());
    }
}

TEST_F(ModalManagerTest, ANamePicksAmongSeveralAndIsIgnoredForOne) {
    UseTemplates({DialogTemplate<NoticeModal>("NoticeA"), DialogTemplate<NoticeModal>("NoticeB"),
                  DialogTemplate<OtherModal>("Other")});
    EXPECT_EQ(ModalManager::Open<NoticeModal>("NoticeB")->GetSceneObject().Name(), "NoticeB");
    // With a single template of the type there is nothing to tell apart, so a name that matches
    // nothing still opens it instead of raising an error.
    EXPECT_EQ(ModalManager::Open<OtherModal>("no such name")->GetSceneObject().Name(), "Other");
    EXPECT_EQ(Dialogs().size(), 2u);
}

TEST_F(ModalManagerTest, TemplatesWithoutABaseModalAreDropped) {
    // The root built here carries no BaseModal, unlike those made by DialogTemplate.
    engine::ObjectTemplate plain("Plain", [this](engine::Transform* parent) -> engine::SceneObject& {
        return scene.CreateObject("Plain", parent);
    });
    UseTemplates({plain, DialogTemplate<NoticeModal>("Notice")});
    // Asking for the base type is met by a derived dialog, so Notice opens without a name.
    EXPECT_NE(ModalManager::Open<BaseModal>(), nullptr);
}

TEST_F(ModalManagerTest, OpeningBecomesVisibleAfterAbout0_173sAndEndsAt0_3s) {
    UseTemplates({DialogTemplate<NoticeModal>("Notice")});
    NoticeModal* notice = ModalManager::Open<NoticeModal>();
    EXPECT_FALSE(journal.Has("Notice:OnStartOpen")) << "OnStartOpen runs in the tween stage, not inside Open";
    engine::UiGroup& body = BodyGroupOf(*notice);
    EXPECT_FLOAT_EQ(body.alpha, 0.0f);
    EXPECT_FALSE(body.blocksRaycasts);
    EXPECT_EQ(body.GetTransform().LocalScale(), engine::Vec3(0.9f));

    const float visible = SecondsUntil([&] { return body.alpha > 0.0f; });
    EXPECT_NEAR(visible, 0.1732f, Slack);
    EXPECT_TRUE(journal.Has("Notice:OnStartOpen"));
    EXPECT_FALSE(notice->IsActive);

    EXPECT_NEAR(visible + SecondsUntil([&] { return notice->IsActive; }), 0.3f, Slack);
    EXPECT_FLOAT_EQ(body.alpha, 1.0f);
    EXPECT_TRUE(body.blocksRaycasts);
    EXPECT_EQ(body.GetTransform().LocalScale(), engine::Vec3(1.0f));
}

TEST_F(ModalManagerTest, BaseModalCloseLeavesTheListWhenItsAnimationEnds) {
    UseTemplates({DialogTemplate<NoticeModal>("Notice")});
    NoticeModal* notice = ModalManager::Open<NoticeModal>();
    // Lets the 0.3 s opening end first, so that only the closing is timed below.
    Run(0.4f);
    int closed = 0;
    notice->Close([&] { ++closed; });
    // A dialog closed through its own Close stays in the open list during the whole fade, unlike
    // one closed by CloseLast.
    const float gone = SecondsUntil([&] { return !ModalManager::IsOpened(); });
    EXPECT_NEAR(gone, 0.2f, Slack);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(Dialogs().empty());
}

TEST_F(ModalManagerTest, CloseLastLeavesTheListAtOnce) {
    UseTemplates({DialogTemplate<NoticeModal>("Notice")});
    engine::Ref<NoticeModal> notice = ModalManager::Open<NoticeModal>();
    Run(0.4f);
    ModalManager::CloseLast();
    // Checked before any frame runs: the list entry goes at once, while the object lives on until
    // its animation ends.
    EXPECT_FALSE(ModalManager::IsOpened());
    EXPECT_TRUE(notice) << "still fading out";
    Run(0.25f);
    EXPECT_FALSE(notice);
}

TEST_F(ModalManagerTest, CloseAllClosesTheTopAndThenTheOneBelowOnly) {
    UseTemplates({DialogTemplate<NoticeModal>("Notice")});
    engine::Ref<NoticeModal> bottom = ModalManager::Open<NoticeModal>();
    engine::Ref<NoticeModal> middle = ModalManager::Open<NoticeModal>();
    engine::Ref<NoticeModal> top = ModalManager::Open<NoticeModal>();
    Run(0.4f);
    ModalManager::CloseAll();
    // Only the top one starts closing inside CloseAll. The middle one stays active until the top
    // has finished, about 0.2 s later.
    EXPECT_FALSE(top->IsActive);
    EXPECT_TRUE(middle->IsActive);
    const float middleCloses = SecondsUntil([&] { return !middle->IsActive; });
    EXPECT_NEAR(middleCloses, 0.2f, Slack);
    EXPECT_FALSE(top);
    // Long enough for two more closings of 0.2 s, so the bottom dialog does not survive merely for
    // lack of time.
    Run(0.5f);
    EXPECT_FALSE(middle);
    ASSERT_TRUE(bottom);
    EXPECT_TRUE(bottom->IsActive);
    EXPECT_TRUE(ModalManager::IsOpened());
    EXPECT_EQ(Dialogs().size(), 1u);
}

TEST_F(ModalManagerTest, ClosingNothingDoesNothingAndCallsNothing) {
    UseTemplates({DialogTemplate<NoticeModal>("Notice")});
    // The callbacks are dropped when there is nothing to close, so a caller cannot rely on them to
    // learn that no dialog was open.
    int called = 0;
    ModalManager::Close(nullptr, [&] { ++called; });
    ModalManager::CloseLast([&] { ++called; });
    ModalManager::CloseAll();
    ModalManager::Close<NoticeModal>([&] { ++called; });
    Run(0.5f);
    EXPECT_EQ(called, 0);
}

TEST_F(ModalManagerTest, CloseByTypeClosesTheOldestOfThatType) {
    UseTemplates({DialogTemplate<NoticeModal>("Notice"), DialogTemplate<OtherModal>("Other")});
    engine::Ref<NoticeModal> older = ModalManager::Open<NoticeModal>();
    ModalManager::Open<OtherModal>();
    engine::Ref<NoticeModal> newer = ModalManager::Open<NoticeModal>();
    EXPECT_TRUE(ModalManager::IsModalOpened<OtherModal>());
    EXPECT_FALSE(ModalManager::IsModalOpened<KivMessageModal>());
    Run(0.4f);
    // Other lies between the two notices, and the newer notice is on top. The search therefore
    // starts from the oldest dialog, not from the top.
    ModalManager::Close<NoticeModal>();
    Run(0.3f);
    EXPECT_FALSE(older);
    EXPECT_TRUE(newer);
}

TEST_F(ModalManagerTest, AnInactiveDialogDoesNotCountAsOpened) {
    UseTemplates({DialogTemplate<NoticeModal>("Notice"), DialogTemplate<OtherModal>("Other")});
    ModalManager::Open<NoticeModal>();
    OtherModal* other = ModalManager::Open<OtherModal>();
    // Only the object is switched off and nothing is closed, so switching it on again is enough
    // for the dialog to count once more.
    other->GetSceneObject().SetActive(false);
    EXPECT_FALSE(ModalManager::IsModalOpened<OtherModal>());
    EXPECT_TRUE(ModalManager::IsModalOpened<NoticeModal>());
    other->GetSceneObject().SetActive(true);
    EXPECT_TRUE(ModalManager::IsModalOpened<OtherModal>());
}

TEST_F(ModalManagerTest, ADialogFillsTheManagersRectangleAndIsDrawnOnTop) {
    UseTemplates({DialogTemplate<NoticeModal>("Notice")});
    BaseModal* first = ModalManager::Open<NoticeModal>();
    BaseModal* second = ModalManager::Open<NoticeModal>();
    // Dialogs lists the oldest first, so the newer one comes later among the siblings and is drawn
    // over the first.
    EXPECT_EQ(Dialogs(), (std::vector<BaseModal*>{first, second}));
    const auto* rect = second->GetSceneObject().GetComponent<engine::UiRect>();
    // Zero offsets on a stretched rectangle put its edges exactly on those of the parent.
    EXPECT_EQ(rect->OffsetMin(), engine::Vec2(0.0f));
    EXPECT_EQ(rect->OffsetMax(), engine::Vec2(0.0f));
}

}  // namespace
}  // namespace Ostrel::testing
