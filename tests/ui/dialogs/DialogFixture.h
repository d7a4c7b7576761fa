// DialogFixture: a canvas with the dialog manager over the whole screen, and builders of
// small dialog templates laid out as the real ones ("Background" and "Body"), whose
// dialogs write their lives to a lifecycle journal.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/TextLabel.h"
#include "engine/uikit/UiGroup.h"
#include "engine/uikit/UiRect.h"
#include "../LifecycleJournal.h"
#include "support/GameFrames.h"
#include "ui/dialogs/BaseModal.h"
#include "ui/dialogs/ModalManager.h"

namespace Ostrel::testing {

// A dialog that notes its hooks as "<name>:<hook>".
class ProbeModal : public BaseModal {
public:
    LifecycleJournal* journal = nullptr;

protected:
    void OnStartOpen() override { Note("OnStartOpen"); }
    void OnFinishOpen() override { Note("OnFinishOpen"); }
    void OnStartClose() override { Note("OnStartClose"); }
    void OnFinishClose() override { Note("OnFinishClose"); }

private:
    void Note(const char* hook) {
        if (journal) journal->Note(GetSceneObject().Name() + ":" + hook);
    }
};

class DialogFixture : public ::testing::Test {
protected:
    static constexpr float Frame = testing_support::GameFrame;

    DialogFixture();

    // A template named `name` whose root carries a `Modal`; `fill` adds content to the
    // root and its "Body" (null: no "Background" and "Body" children at all). A probe
    // dialog's body is a button that notes "<name>:tap"; the journal watches each dialog's
    // life, IsActive and body input.
    template <class Modal>
    engine::ObjectTemplate DialogTemplate(
        std::string name, std::function<void(Modal& modal, engine::SceneObject& body)> fill = {},
        bool withChildren = true);
    // Loads these templates as the "ModalPrefab" label and initialises the manager.
    void UseTemplates(std::vector<engine::ObjectTemplate> templates);
    // The framework's message dialog with every reference set.
    engine::ObjectTemplate MessageTemplate();

    // A button with a caption under `parent`.
    engine::Button& AddButton(engine::SceneObject& parent, const std::string& name,
                              engine::TextLabel** caption = nullptr);
    engine::TextLabel& AddLabel(engine::SceneObject& parent, const std::string& name);

    // One frame of 1/60 s, after which the journal looks at what it watches.
    void Step() {
        engine.Step(Frame);
        journal.Look();
    }
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - Frame / 2; t += Frame) Step();
    }
    float SecondsUntil(const std::function<bool()>& done, float limit = 3.0f) {
        float elapsed = 0.0f;
        for (; !done() && elapsed < limit; elapsed += Frame) Step();
        return elapsed;
    }
    void Tap();
    // The live dialogs under the manager, oldest first.
    std::vector<BaseModal*> Dialogs() const;
    engine::UiGroup& BodyGroupOf(const BaseModal& modal) const;
    // The UI group of the dialog's "Body" child; none before the dialog was initialised.
    static engine::UiGroup* BodyGroupIfAny(const BaseModal& modal);
    Journal Take() { return journal.Take(); }

    // Before the engine: dialogs destroyed with it still write their last hooks here. It
    // also watches the manager's IsOpened.
    LifecycleJournal journal;
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    ModalManager* manager = nullptr;

private:
    void WatchDialog(const BaseModal& modal);
    void MakeTappable(engine::SceneObject& body, const std::string& name);
};

template <class Modal>
engine::ObjectTemplate DialogFixture::DialogTemplate(std::string name,
                                                     std::function<void(Modal&, engine::SceneObject&)> fill,
                                                     bool withChildren) {
    return engine::ObjectTemplate(
        name, [this, name, fill, withChildren](engine::Transform* parent) -> engine::SceneObject& {
            // Only dialogs made for the manager are watched, not the template's prototype.
            const bool opened = parent == &manager->GetTransform();
            engine::SceneObject& root = scene.CreateObject(name, parent);
            root.AddComponent<engine::UiRect>().Stretch();
            Modal& modal = root.AddComponent<Modal>();
            if constexpr (std::is_base_of_v<ProbeModal, Modal>) modal.journal = opened ? &journal : nullptr;
            if (opened) WatchDialog(modal);
            if (!withChildren) return root;
            engine::SceneObject& background = scene.CreateObject("Background", &root.GetTransform());
            background.AddComponent<engine::UiRect>().Stretch();
            engine::SceneObject& body = scene.CreateObject("Body", &root.GetTransform());
            body.AddComponent<engine::UiRect>().SetSize({800.0f, 600.0f});
            if constexpr (std::is_base_of_v<ProbeModal, Modal>) MakeTappable(body, name);
            if (fill) fill(modal, body);
            return root;
        });
}

}  // namespace Ostrel::testing
