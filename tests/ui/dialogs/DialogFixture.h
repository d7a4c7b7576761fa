// DialogFixture: a canvas with the dialog manager over the whole screen, and builders of
// small dialog templates laid out as the real ones ("Background" and "Body").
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
#include "support/GameFrames.h"
#include "ui/dialogs/BaseModal.h"
#include "ui/dialogs/ModalManager.h"

namespace Ostrel::testing {

using Journal = std::vector<std::string>;

// A dialog that notes its hooks as "<name>:<hook>".
class ProbeModal : public BaseModal {
public:
    Journal* journal = nullptr;

protected:
    void OnStartOpen() override { Note("OnStartOpen"); }
    void OnFinishOpen() override { Note("OnFinishOpen"); }
    void OnStartClose() override { Note("OnStartClose"); }
    void OnFinishClose() override { Note("OnFinishClose"); }

private:
    void Note(const char* hook) {
        if (journal) journal->push_back(GetSceneObject().Name() + ":" + hook);
    }
};

class DialogFixture : public ::testing::Test {
protected:
    static constexpr float Frame = testing_support::GameFrame;

    DialogFixture();

    // A template named `name` whose root carries a `Modal`; `fill` adds content to the
    // root and its "Body" (null: no "Background" and "Body" children at all).
    template <class Modal>
    engine::ObjectTemplate DialogTemplate(
        std::string name, std::function<void(Modal& modal, engine::SceneObject& body)> fill = {},
        bool withChildren = true);
    // Loads these templates as the "ModalPrefab" label and initialises the manager.
    void UseTemplates(std::vector<engine::ObjectTemplate> templates);

    // A button with a caption under `parent`.
    engine::Button& AddButton(engine::SceneObject& parent, const std::string& name,
                              engine::TextLabel** caption = nullptr);
    engine::TextLabel& AddLabel(engine::SceneObject& parent, const std::string& name);

    void Run(float seconds) { testing_support::StepFor(engine, seconds); }
    float SecondsUntil(const std::function<bool()>& done, float limit = 3.0f) {
        return testing_support::SecondsUntil(engine, done, limit);
    }
    // The live dialogs under the manager, oldest first.
    std::vector<BaseModal*> Dialogs() const;
    engine::UiGroup& BodyGroupOf(const BaseModal& modal) const;
    Journal Take() { return std::exchange(journal, {}); }

    // Before the engine: dialogs destroyed with it still write their last hooks here.
    Journal journal;
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    ModalManager* manager = nullptr;
};

template <class Modal>
engine::ObjectTemplate DialogFixture::DialogTemplate(std::string name,
                                                     std::function<void(Modal&, engine::SceneObject&)> fill,
                                                     bool withChildren) {
    return engine::ObjectTemplate(
        name, [this, name, fill, withChildren](engine::Transform* parent) -> engine::SceneObject& {
            engine::SceneObject& root = scene.CreateObject(name, parent);
            root.AddComponent<engine::UiRect>().Stretch();
            Modal& modal = root.AddComponent<Modal>();
            if constexpr (std::is_base_of_v<ProbeModal, Modal>) modal.journal = &journal;
            if (!withChildren) return root;
            engine::SceneObject& background = scene.CreateObject("Background", &root.GetTransform());
            background.AddComponent<engine::UiRect>().Stretch();
            engine::SceneObject& body = scene.CreateObject("Body", &root.GetTransform());
            body.AddComponent<engine::UiRect>().SetSize({800.0f, 600.0f});
            if (fill) fill(modal, body);
            return root;
        });
}

}  // namespace Ostrel::testing
