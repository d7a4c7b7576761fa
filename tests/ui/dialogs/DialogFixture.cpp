#include "DialogFixture.h"

#include "../ScreenTap.h"

#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/Image.h"
#include "shell/KivAasReference.h"
#include "support/FramePump.h"
#include "support/TempDirectory.h"
#include "ui/dialogs/KivMessageModal.h"

namespace Ostrel::testing {

DialogFixture::DialogFixture() {
    scene.Build([&] {
        engine::SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& modals = scene.CreateObject("ModalManager", &canvas.GetTransform());
        modals.AddComponent<engine::UiRect>().Stretch();
        manager = &modals.AddComponent<ModalManager>();
    });
    journal.Watch("ModalManager", FlagReader([] { return ModalManager::IsOpened(); }, "IsOpened=true", "IsOpened=false"));
}

void DialogFixture::WatchDialog(const BaseModal& modal) {
    const std::string who = modal.GetSceneObject().Name();
    const engine::Ref<const BaseModal> watched = modal;
    journal.Watch(who, [watched] { return watched ? "" : "destroyed"; });
    journal.Watch(who, [watched]() -> std::string {
        if (!watched) return "";
        return watched->IsActive ? "IsActive=true" : "IsActive=false";
    });
    journal.Watch(who, [watched]() -> std::string {
        if (!watched) return "";
        const engine::UiGroup* body = BodyGroupIfAny(*watched);
        return body && body->blocksRaycasts ? "input on" : "input off";
    });
}

void DialogFixture::MakeTappable(engine::SceneObject& body, const std::string& name) {
    body.AddComponent<engine::Image>();
    body.AddComponent<engine::Button>().onClick.AddListener([this, name] { journal.Note(name + ":tap"); });
}

void DialogFixture::Tap() { TapScreenCentre(engine, [this] { Step(); }); }

engine::ObjectTemplate DialogFixture::MessageTemplate() {
    return DialogTemplate<KivMessageModal>("Message", [this](KivMessageModal& modal, engine::SceneObject& body) {
        modal.titleLabel = AddLabel(body, "Title");
        modal.textLabel = AddLabel(body, "Text");
        engine::TextLabel* caption = nullptr;
        modal.acceptButton = AddButton(body, "AcceptButton", &caption);
        modal.acceptButtonLabel = *caption;
        modal.denyButton = AddButton(body, "DenyButton", &caption);
        modal.denyButtonLabel = *caption;
    });
}

void DialogFixture::UseTemplates(std::vector<engine::ObjectTemplate> templates) {
    // The templates reach the manager the way the game's do: registered in code, listed
    // in a catalogue manifest under "ModalPrefab", loaded by label.
    testing_support::TempDirectory dir;
    const std::filesystem::path manifest = dir / "catalogue.txt";
    {
        // The inner block closes the stream, so the manifest is flushed to disk before
        // LoadManifest reads it. A template named Foo gives the row "Foo Template ModalPrefab
        // template:Foo".
        std::ofstream out(manifest);
        for (const engine::ObjectTemplate& prefab : templates) {
            out << prefab.Name() << " Template ModalPrefab template:" << prefab.Name() << "\n";
            engine::TemplateRegistry::Register(prefab);
        }
    }
    auto catalogue = std::make_unique<engine::AssetCatalogue>(engine);
    // A failed ASSERT leaves this function only; the calling test goes on unless it checks for a
    // fatal failure.
    ASSERT_TRUE(catalogue->LoadManifest(manifest));
    engine::Assets::SetCatalogue(std::move(catalogue));

    bool loaded = false;
    engine::StartRoutine(*manager, KivAasReference::LoadAll([&] { loaded = true; }));
    // The catalogue answers from its worker thread, so this waits in real time.
    ASSERT_TRUE(testing_support::PumpUntil(engine, [&] { return loaded; }));
    // Comes after loading because the manager takes its templates from what was loaded.
    manager->Initialize();
}

engine::TextLabel& DialogFixture::AddLabel(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& object = scene.CreateObject(name, &parent.GetTransform());
    object.AddComponent<engine::UiRect>();
    return object.AddComponent<engine::TextLabel>();
}

engine::Button& DialogFixture::AddButton(engine::SceneObject& parent, const std::string& name,
                                         engine::TextLabel** caption) {
    engine::SceneObject& object = scene.CreateObject(name, &parent.GetTransform());
    object.AddComponent<engine::UiRect>();
    object.AddComponent<engine::Image>();
    engine::Button& button = object.AddComponent<engine::Button>();
    engine::TextLabel& label = AddLabel(object, "Label");
    // The caption label is created either way; callers that don't need it pass null.
    if (caption) *caption = &label;
    return button;
}

std::vector<BaseModal*> DialogFixture::Dialogs() const {
    std::vector<BaseModal*> dialogs;
    for (engine::Transform* child : manager->GetTransform().Children()) {
        // A destroyed dialog can still be listed among the children for a while, so it is skipped
        // here.
        if (!child->GetSceneObject().IsAlive()) continue;
        if (auto* modal = child->GetSceneObject().GetComponent<BaseModal>()) dialogs.push_back(modal);
    }
    return dialogs;
}

engine::UiGroup* DialogFixture::BodyGroupIfAny(const BaseModal& modal) {
    for (engine::Transform* child : modal.GetTransform().Children()) {
        engine::SceneObject& object = child->GetSceneObject();
        if (object.IsAlive() && object.Name() == "Body") return object.GetComponent<engine::UiGroup>();
    }
    return nullptr;
}

engine::UiGroup& DialogFixture::BodyGroupOf(const BaseModal& modal) const {
    if (engine::UiGroup* body = BodyGroupIfAny(modal)) return *body;
    throw std::logic_error("a dialog without a body");
}

}  // namespace Ostrel::testing
