#include "content/DialogTemplates.h"

#include <string>

#include "content/UiFactory.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Engine.h"
#include "engine/uikit/Button.h"
#include "presentation/dialogs/HcgAppInfoModal.h"
#include "presentation/dialogs/HcgLoadingModal.h"
#include "presentation/dialogs/HcgMessageModal.h"
#include "presentation/dialogs/HcgPauseModal.h"
#include "presentation/dialogs/HcgResultModal.h"
#include "presentation/dialogs/HcgTextModal.h"
#include "shell/AudioManager.h"
#include "ui/ColumnLayout.h"
#include "ui/buttons/IgnoreDoubleTapButton.h"
#include "ui/buttons/TextButton.h"
#include "ui/dialogs/KivAppInfoModal.h"
#include "ui/dialogs/KivLoadingModal.h"
#include "ui/dialogs/KivMessageModal.h"
#include "ui/dialogs/KivTextModal.h"

namespace content {

namespace {

using namespace Ostrel;
using engine::Button;
using engine::Color;
using engine::SceneObject;
using engine::Transform;
using engine::Vec2;

// The shape every dialog shares: a full-screen root, the "Background" dimmer and the
// "Body" card. The dimmer is a button, so a dialog can close on a tap beside its card.
struct DialogFrame {
    SceneObject& root;
    Button& background;
    Transform& body;
};

DialogFrame Frame(const std::string& name, Transform* parent, Vec2 cardSize) {
    SceneObject& root = engine::Engine::Current().GetScene().CreateObject(name, parent);
    root.AddComponent<engine::UiRect>().Stretch();
    SceneObject& dimmer = FullScreen("Background", root.GetTransform());
    dimmer.AddComponent<engine::Image>().color = palette::Dimmer;
    Button& background = dimmer.AddComponent<Button>();
    engine::Image& card =
        Panel("Body", root.GetTransform(), Place{{0.5f, 0.5f}, {0, 0}, cardSize}, palette::Card);
    return {root, background, card.GetTransform()};
}

engine::TextLabel& Text(const char* name, Transform& body, Vec2 position, Vec2 size, std::string_view text,
                        int fontSize, Color colour = palette::Ink) {
    engine::TextLabel& label = Label(name, body, Place{{0.5f, 0.5f}, position, size}, text, fontSize, colour);
    label.raycastTarget = false;
    return label;
}

// Rows of the result dialog, from the top of its card; the card fits the rows shown.
Place Row(float width, float height) { return Place{{0.5f, 1.0f}, {0, 0}, {width, height}}; }

SceneObject& BuildResultModal(Transform* parent) {
    DialogFrame f = Frame("HcgResultModal", parent, {860, 1100});
    f.body.GetSceneObject().AddComponent<ColumnLayout>();
    auto& modal = f.root.AddComponent<HcgResultModal>();
    auto row = [&](const char* name, Vec2 size, std::string_view text, int fontSize, Color colour) -> engine::TextLabel& {
        engine::TextLabel& label = Label(name, f.body, Row(size.x, size.y), text, fontSize, colour);
        label.raycastTarget = false;
        return label;
    };
    modal.resultLabel = row("ResultLabel", {800, 160}, "Failed", 120, palette::Ink);
    modal.newRecordLabel = row("NewRecordLabel", {800, 80}, "New Record!", 64, palette::Play);
    modal.scoreLabel = row("ScoreLabel", {800, 120}, "0 pt", 96, palette::Ink);
    // The coins of the run beside the coin of the counter.
    SceneObject& reward = Element("RewardArea", f.body, Row(600, 100));
    modal.rewardArea = reward;
    Panel("RewardCoin", reward.GetTransform(), Place{{0.5f, 0.5f}, {-60, 0}, {80, 80}}, palette::White,
          SpriteOf("coin", Vec2(80.0f)))
        .raycastTarget = false;
    modal.rewardLabel = Text("RewardLabel", reward.GetTransform(), {70, 0}, {160, 100}, "0", 72, palette::Ink);
    modal.rewardLabel->alignment = engine::TextAlignment::MiddleLeft;
    modal.watchAdButton =
        MakeButton<IgnoreDoubleTapButton>("WatchAdButton", f.body, Row(640, 140), "Watch Ad", palette::Quiet);
    modal.playAgainButton =
        MakeButton<IgnoreDoubleTapButton>("PlayAgainButton", f.body, Row(640, 140), "Play Again", palette::Play);
    modal.backToTitleButton =
        MakeButton<IgnoreDoubleTapButton>("BackToTitleButton", f.body, Row(640, 140), "Title", palette::Calm);
    return f.root;
}

SceneObject& BuildAppInfoModal(Transform* parent) {
    DialogFrame f = Frame("HcgAppInfoModal", parent, {860, 900});
    auto& modal = f.root.AddComponent<HcgAppInfoModal>();
    modal.background = f.background;
    Text("Title", f.body, {0, 330}, {800, 110}, "Phase Runner", 84);
    modal.versionLabel = Text("VersionLabel", f.body, {0, 220}, {800, 80}, "", 56, palette::Quiet);
    modal.termButton = MakeButton<TextButton>("TermButton", f.body, Place{{0.5f, 0.5f}, {0, 60}, {640, 130}},
                                              "利用規約", palette::Calm);
    modal.privacyButton =
        MakeButton<TextButton>("PrivacyButton", f.body, Place{{0.5f, 0.5f}, {0, -110}, {640, 130}},
                               "プライバシーポリシー", palette::Calm, 48);
    modal.closeButton = MakeButton<Button>("CloseButton", f.body, Place{{0.5f, 0.5f}, {0, -310}, {640, 130}},
                                           "とじる", palette::Quiet);
    return f.root;
}

SceneObject& BuildPauseModal(Transform* parent) {
    DialogFrame f = Frame("HcgPauseModal", parent, {760, 820});
    auto& modal = f.root.AddComponent<HcgPauseModal>();
    Text("Title", f.body, {0, 290}, {700, 120}, "Paused", 96);
    modal.resumeButton = MakeButton<Button>("ResumeButton", f.body, Place{{0.5f, 0.5f}, {0, 110}, {560, 150}},
                                            "Resume", palette::Play, 72);
    modal.volumeButton = MakeButton<Button>("VolumeButton", f.body, Place{{0.5f, 0.5f}, {0, -80}, {180, 180}}, "",
                                            palette::White);
    for (int i = 0; i <= AudioManager::MaxLevel; ++i)
        modal.volumeSprites.push_back(SpriteOf("volume_" + std::to_string(i), Vec2(180.0f)));
    modal.backToTitleButton = MakeButton<Button>(
        "BackToTitleButton", f.body, Place{{0.5f, 0.5f}, {0, -270}, {560, 130}}, "Title", palette::Calm);
    return f.root;
}

SceneObject& BuildStandardAppInfoModal(Transform* parent) {
    DialogFrame f = Frame("KivAppInfoModal", parent, {860, 1500});
    auto& modal = f.root.AddComponent<KivAppInfoModal>();
    modal.background = f.background;
    modal.versionLabel = Text("VersionLabel", f.body, {0, 620}, {800, 80}, "", 56, palette::Quiet);
    const struct {
        const char* name;
        const char* caption;
        engine::Ref<Button> KivAppInfoModal::*field;
    } buttons[] = {
        {"TermsOfServiceButton", "利用規約", &KivAppInfoModal::termsOfServiceButton},
        {"PrivacyButton", "プライバシーポリシー", &KivAppInfoModal::privacyButton},
        {"LicenseButton", "ライセンス", &KivAppInfoModal::licenseButton},
        {"FaqButton", "よくある質問", &KivAppInfoModal::faqButton},
        {"ContactButton", "お問い合わせ", &KivAppInfoModal::contactButton},
        {"TwitterButton", "公式アカウント", &KivAppInfoModal::twitterButton},
    };
    float y = 450;
    for (const auto& b : buttons) {
        modal.*(b.field) = MakeButton<Button>(b.name, f.body, Place{{0.5f, 0.5f}, {0, y}, {640, 130}},
                                              b.caption, palette::Calm, 48);
        y -= 160;
    }
    modal.closeButton = MakeButton<Button>(
        "CloseButton", f.body, Place{{0.5f, 0.5f}, {0, y - 20}, {640, 130}}, "とじる", palette::Quiet);
    return f.root;
}

template <class Modal>
SceneObject& BuildMessageModal(const std::string& name, Transform* parent) {
    DialogFrame f = Frame(name, parent, {860, 760});
    auto& modal = f.root.AddComponent<Modal>();
    modal.titleLabel = Text("TitleLabel", f.body, {0, 280}, {800, 100}, "", 72);
    modal.textLabel = Text("TextLabel", f.body, {0, 80}, {780, 260}, "", 52);
    auto& accept = MakeButton<Button>("AcceptButton", f.body, Place{{0.5f, 0.5f}, {170, -250}, {320, 130}},
                                      "OK", palette::Play);
    auto& deny = MakeButton<Button>("DenyButton", f.body, Place{{0.5f, 0.5f}, {-170, -250}, {320, 130}}, "",
                                    palette::Quiet);
    modal.acceptButton = accept;
    modal.acceptButtonLabel = accept.GetSceneObject().template GetComponentInChildren<engine::TextLabel>();
    modal.denyButton = deny;
    modal.denyButtonLabel = deny.GetSceneObject().template GetComponentInChildren<engine::TextLabel>();
    return f.root;
}

template <class Modal>
SceneObject& BuildTextModal(const std::string& name, Transform* parent) {
    DialogFrame f = Frame(name, parent, {900, 1500});
    auto& modal = f.root.AddComponent<Modal>();
    modal.background = f.background;
    modal.titleLabel = Text("TitleLabel", f.body, {0, 640}, {840, 100}, "", 68);
    modal.textLabel = Text("TextLabel", f.body, {0, 40}, {820, 1060}, "", 40);
    auto& close = MakeButton<Button>("CloseButton", f.body, Place{{0.5f, 0.5f}, {0, -630}, {640, 130}},
                                     "とじる", palette::Quiet);
    modal.closeButton = close;
    modal.closeButtonLabel = close.GetSceneObject().template GetComponentInChildren<engine::TextLabel>();
    return f.root;
}

template <class Modal>
SceneObject& BuildLoadingModal(const std::string& name, Transform* parent) {
    DialogFrame f = Frame(name, parent, {420, 420});
    f.root.AddComponent<Modal>();
    Text("Indicator", f.body, {0, 0}, {400, 120}, "Loading…", 56);
    return f.root;
}

void Register(std::string name, std::function<SceneObject&(const std::string&, Transform*)> build) {
    engine::TemplateRegistry::Register(engine::ObjectTemplate(
        name, [name, build](Transform* parent) -> SceneObject& { return build(name, parent); }));
}

}  // namespace

void RegisterDialogTemplates() {
    Register("HcgResultModal",
             [](const std::string&, Transform* p) -> SceneObject& { return BuildResultModal(p); });
    Register("HcgPauseModal",
             [](const std::string&, Transform* p) -> SceneObject& { return BuildPauseModal(p); });
    Register("HcgAppInfoModal",
             [](const std::string&, Transform* p) -> SceneObject& { return BuildAppInfoModal(p); });
    Register("KivAppInfoModal",
             [](const std::string&, Transform* p) -> SceneObject& { return BuildStandardAppInfoModal(p); });
    Register("KivMessageModal", &BuildMessageModal<KivMessageModal>);
    Register("HcgMessageModal", &BuildMessageModal<HcgMessageModal>);
    Register("KivTextModal", &BuildTextModal<KivTextModal>);
    Register("HcgTextModal", &BuildTextModal<HcgTextModal>);
    Register("KivLoadingModal", &BuildLoadingModal<KivLoadingModal>);
    Register("HcgLoadingModal", &BuildLoadingModal<HcgLoadingModal>);
}

}  // namespace content
