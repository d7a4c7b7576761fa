/*
 * Builds the modal dialogs in code and lists them in one table, which serves both to register them
 * as templates and to check them against the asset catalogue. Each entry pairs a builder with an
 * opener for the same modal type. When a builder runs, Frame makes the root, the dimmer and the
 * card, the modal component is added to the root, and a Fill function lays out the card and hands
 * its parts to the modal's fields. Most positions are offsets from the card's centre with y
 * pointing up; the result dialog stacks rows instead.
 */
#include "content/DialogTemplates.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "content/UiFactory.h"
#include "engine/assets/AssetCatalogue.h"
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
#include "shell/KivAasReference.h"
#include "ui/ColumnLayout.h"
#include "ui/buttons/IgnoreDoubleTapButton.h"
#include "ui/buttons/TextButton.h"
#include "ui/dialogs/KivAppInfoModal.h"
#include "ui/dialogs/KivLoadingModal.h"
#include "ui/dialogs/KivMessageModal.h"
#include "ui/dialogs/KivTextModal.h"
#include "ui/dialogs/ModalManager.h"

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
    // These are references to objects the scene holds, so a frame is cheap to copy but must not
    // outlive the dialog it describes.
    SceneObject& root;
    Button& background;
    Transform& body;
};

// The dimmer is made before the card because later siblings lie on top; in the other order the
// dimmer would cover the card and its buttons.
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

// The position is the offset of the label's centre from the parent's centre. A title at y 330 with
// height 110, in a card 900 tall, spans 275 to 385 and so stays under the upper edge at 450.
engine::TextLabel& Text(const char* name, Transform& body, Vec2 position, Vec2 size, std::string_view text,
                        int fontSize, Color colour = palette::Ink) {
    engine::TextLabel& label = Label(name, body, Place{{0.5f, 0.5f}, position, size}, text, fontSize, colour);
    // A label can lie over something that takes taps, and must not catch them itself.
    label.raycastTarget = false;
    return label;
}

// Rows of the result dialog, from the top of its card; the card fits the rows shown.
Place Row(float width, float height) { return Place{{0.5f, 1.0f}, {0, 0}, {width, height}}; }

// Rows get a size but no offset, since the column layout on the card places them; their order
// below is their order on the card. With every row shown the heights add up to 880 (160 + 80 + 120
// + 100 + 3 × 140), which leaves 220 of the 1100 card for gaps.
void FillResultModal(HcgResultModal& modal, const DialogFrame& f) {
    f.body.GetSceneObject().AddComponent<ColumnLayout>();
    // Text cannot serve here: it anchors at the parent's centre, while a row hangs from the top
    // edge.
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
    // Within the row the coin spans -100 to -20 and the label -10 to 150. Aligned left, the number
    // starts 10 beside the coin and grows to the right; centred, its distance from the coin would
    // change with the number of digits.
    modal.rewardLabel->alignment = engine::TextAlignment::MiddleLeft;
    modal.watchAdButton =
        MakeButton<IgnoreDoubleTapButton>("WatchAdButton", f.body, Row(640, 140), "Watch Ad", palette::Quiet);
    modal.playAgainButton =
        MakeButton<IgnoreDoubleTapButton>("PlayAgainButton", f.body, Row(640, 140), "Play Again", palette::Play);
    modal.backToTitleButton =
        MakeButton<IgnoreDoubleTapButton>("BackToTitleButton", f.body, Row(640, 140), "Title", palette::Calm);
}

// Handing over the dimmer lets the modal react to a tap beside the card. The version label is made
// empty, to be filled through the field.
void FillAppInfoModal(HcgAppInfoModal& modal, const DialogFrame& f) {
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
}

void FillPauseModal(HcgPauseModal& modal, const DialogFrame& f) {
    Text("Title", f.body, {0, 290}, {700, 120}, "Paused", 96);
    modal.resumeButton = MakeButton<Button>("ResumeButton", f.body, Place{{0.5f, 0.5f}, {0, 110}, {560, 150}},
                                            "Resume", palette::Play, 72);
    modal.volumeButton = MakeButton<Button>("VolumeButton", f.body, Place{{0.5f, 0.5f}, {0, -80}, {180, 180}}, "",
                                            palette::White);
    // The bound is inclusive, so the list has MaxLevel + 1 sprites and index i holds "volume_i",
    // with silence or the lowest level at 0. A new level needs a sprite of that name. The loop
    // appends, so the function must run once per modal.
    for (int i = 0; i <= AudioManager::MaxLevel; ++i)
        modal.volumeSprites.push_back(SpriteOf("volume_" + std::to_string(i), Vec2(180.0f)));
    modal.backToTitleButton = MakeButton<Button>(
        "BackToTitleButton", f.body, Place{{0.5f, 0.5f}, {0, -270}, {560, 130}}, "Title", palette::Calm);
}

void FillStandardAppInfoModal(KivAppInfoModal& modal, const DialogFrame& f) {
    modal.background = f.background;
    modal.versionLabel = Text("VersionLabel", f.body, {0, 620}, {800, 80}, "", 56, palette::Quiet);
    // Each row carries a pointer to the member that receives its button, so one loop can fill
    // different fields. The order here is the order on the card, from the top.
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
    // The centres run 450, 290, 130, -30, -190, -350. With buttons 130 high and a step of 160, the
    // gap between two is 30.
    float y = 450;
    for (const auto& b : buttons) {
        modal.*(b.field) = MakeButton<Button>(b.name, f.body, Place{{0.5f, 0.5f}, {0, y}, {640, 130}},
                                              b.caption, palette::Calm, 48);
        y -= 160;
    }
    // After six buttons y is -510, so this one sits at -530, its lower edge at -595 inside the
    // card's -750. A seventh entry would move it to -690 and its edge to -755, past the card, so
    // the card would have to grow too.
    modal.closeButton = MakeButton<Button>(
        "CloseButton", f.body, Place{{0.5f, 0.5f}, {0, y - 20}, {640, 130}}, "とじる", palette::Quiet);
}

// Serves any modal type that has these six field names; a type without one fails to compile. Deny
// spans -330 to -10 and accept 10 to 330, which leaves a gap of 20 in the middle.
template <class Modal>
void FillMessageModal(Modal& modal, const DialogFrame& f) {
    modal.titleLabel = Text("TitleLabel", f.body, {0, 280}, {800, 100}, "", 72);
    modal.textLabel = Text("TextLabel", f.body, {0, 80}, {780, 260}, "", 52);
    auto& accept = MakeButton<Button>("AcceptButton", f.body, Place{{0.5f, 0.5f}, {170, -250}, {320, 130}},
                                      "OK", palette::Play);
    auto& deny = MakeButton<Button>("DenyButton", f.body, Place{{0.5f, 0.5f}, {-170, -250}, {320, 130}}, "",
                                    palette::Quiet);
    modal.acceptButton = accept;
    // MakeButton returns only the button, so its caption is looked up among the children; the
    // modal can then change the wording separately.
    modal.acceptButtonLabel = accept.GetSceneObject().template GetComponentInChildren<engine::TextLabel>();
    modal.denyButton = deny;
    modal.denyButtonLabel = deny.GetSceneObject().template GetComponentInChildren<engine::TextLabel>();
}

// The text area spans 570 down to -490, between the title, which ends at 590, and the close
// button, which starts at -565. Changing one height means checking the other two.
template <class Modal>
void FillTextModal(Modal& modal, const DialogFrame& f) {
    modal.background = f.background;
    modal.titleLabel = Text("TitleLabel", f.body, {0, 640}, {840, 100}, "", 68);
    modal.textLabel = Text("TextLabel", f.body, {0, 40}, {820, 1060}, "", 40);
    auto& close = MakeButton<Button>("CloseButton", f.body, Place{{0.5f, 0.5f}, {0, -630}, {640, 130}},
                                     "とじる", palette::Quiet);
    modal.closeButton = close;
    modal.closeButtonLabel = close.GetSceneObject().template GetComponentInChildren<engine::TextLabel>();
}

// The modal has no fields to fill here; the parameter stays so that Dialog can deduce the type
// from the function.
template <class Modal>
void FillLoadingModal(Modal&, const DialogFrame& f) {
    Text("Indicator", f.body, {0, 0}, {400, 120}, "Loading…", 56);
}

// The one registration of a dialog: its name, its type (the one `fill` takes) and its card.
template <class Modal>
DialogRegistration Dialog(std::string name, Vec2 cardSize, void (*fill)(Modal&, const DialogFrame&)) {
    // The lambdas are kept long after this call returns, so the builder captures its values by
    // copy. Both use the Modal deduced from `fill`, so the type that is built and the type that is
    // opened cannot drift apart.
    return {name,
            [name, cardSize, fill](Transform* parent) -> SceneObject& {
                // The component is added before `fill` sets its fields, so a modal's constructor
                // cannot rely on them.
                DialogFrame f = Frame(name, parent, cardSize);
                fill(f.root.AddComponent<Modal>(), f);
                return f.root;
            },
            [](std::string_view prefab) -> BaseModal* { return ModalManager::Open<Modal>(prefab); }};
}

}  // namespace

// The table is made on the first call and stays unchanged until the program ends, so references to
// its entries and names remain valid. Making it builds no dialog; that waits until an entry's
// `build` is called.
const std::vector<DialogRegistration>& DialogRegistrations() {
    static const std::vector<DialogRegistration> dialogs = {
        Dialog("HcgResultModal", {860, 1100}, &FillResultModal),
        Dialog("HcgAppInfoModal", {860, 900}, &FillAppInfoModal),
        Dialog("HcgPauseModal", {760, 820}, &FillPauseModal),
        Dialog("HcgMessageModal", {860, 760}, &FillMessageModal<HcgMessageModal>),
        Dialog("HcgTextModal", {900, 1500}, &FillTextModal<HcgTextModal>),
        Dialog("HcgLoadingModal", {420, 420}, &FillLoadingModal<HcgLoadingModal>),
        Dialog("KivAppInfoModal", {860, 1500}, &FillStandardAppInfoModal),
        Dialog("KivMessageModal", {860, 760}, &FillMessageModal<KivMessageModal>),
        Dialog("KivTextModal", {900, 1500}, &FillTextModal<KivTextModal>),
        Dialog("KivLoadingModal", {420, 420}, &FillLoadingModal<KivLoadingModal>),
    };
    return dialogs;
}

void RegisterDialogTemplates() {
    for (const DialogRegistration& dialog : DialogRegistrations())
        engine::TemplateRegistry::Register(engine::ObjectTemplate(dialog.name, dialog.build));
}

std::string MissingDialogLines(const engine::AssetCatalogue& catalogue) {
    if (!catalogue.IsLoaded()) return {};
    const std::vector<engine::AssetEntry>& entries = catalogue.Entries();
    // Views are enough, as they point at names in the static table.
    std::vector<std::string_view> missing;
    for (const DialogRegistration& dialog : DialogRegistrations()) {
        // One entry must satisfy all three conditions. A template with the right name but without
        // the label still counts as missing, and the comparisons are case-sensitive.
        const bool listed = std::any_of(entries.begin(), entries.end(), [&](const engine::AssetEntry& entry) {
            return entry.type == "Template" && entry.templateName == dialog.name &&
                   std::find(entry.labels.begin(), entry.labels.end(), KivAasReference::ModalPrefabLabel) !=
                       entry.labels.end();
        });
        if (!listed) missing.push_back(dialog.name);
    }
    if (missing.empty()) return {};
    // Two missing dialogs read "dialogs HcgTextModal, KivTextModal", a single one "dialog
    // HcgTextModal".
    return fmt::format("assets: the catalogue lists no \"{}\" template for the dialog{} {}, which cannot be opened",
                       KivAasReference::ModalPrefabLabel, missing.size() == 1 ? "" : "s", fmt::join(missing, ", "));
}

}  // namespace content
