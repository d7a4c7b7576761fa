// ModalManager: picking a template, placing the dialog, and the open list.
#include "ui/dialogs/ModalManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/uikit/UiRect.h"
#include "shell/EngineUtils.h"
#include "shell/KivAasReference.h"
#include "ui/dialogs/BlankText.h"

namespace Ostrel {

void ModalManager::Initialize() {
    modalPrefabs.clear();
    const auto& loaded = KivAasReference::ModalPrefab();
    if (!loaded) return;
    for (const engine::ObjectTemplate& prefab : *loaded) {
        // CreateModal dereferences the root's BaseModal without a check and relies on this filter.
        // If nothing was loaded the list stays empty, and every later pick throws.
        if (prefab && prefab.Prototype().GetComponent<BaseModal>()) modalPrefabs.push_back(prefab);
    }
}

bool ModalManager::IsOpened() {
    ModalManager* self = Instance();
    return self && !self->openedModals.empty();
}

const engine::ObjectTemplate& ModalManager::PickModalPrefab(Carries carries, const std::string& typeName,
                                                            std::string_view prefabName) const {
    std::vector<const engine::ObjectTemplate*> candidates;
    for (const engine::ObjectTemplate& prefab : modalPrefabs) {
        if (carries(prefab.Prototype())) candidates.push_back(&prefab);
    }
    if (candidates.empty()) throw ModalPickError(fmt::format("{0}が見つかりません", typeName));
    // A sole candidate is taken without looking at prefabName, so a name that does not match goes
    // unnoticed until a second template carries the type.
    if (candidates.size() == 1) return *candidates.front();
    if (IsBlankText(prefabName)) {
        std::string names;
        for (const engine::ObjectTemplate* candidate : candidates) {
            if (!names.empty()) names += ',';
            names += candidate->Name();
        }
        throw ModalPickError(fmt::format(
            "{0}が複数見つかりました。({1})\nOpenメソッドの引数にnameを追加してモーダルを特定してください",
            typeName, names));
    }
    for (const engine::ObjectTemplate* candidate : candidates) {
        // Names are compared exactly, and of two templates with the same name the one loaded first
        // wins.
        if (candidate->Name() == prefabName) return *candidate;
    }
    throw ModalPickError(
        fmt::format("{0} という名前を持つ {1} は見つかりませんでした", prefabName, typeName));
}

BaseModal& ModalManager::CreateModal(const engine::ObjectTemplate& prefab) {
    engine::SceneObject& object = prefab.Instantiate(&GetTransform());
    EngineUtils::SetParentWithReset(object.GetTransform(), GetTransform());
    object.GetTransform().SetAsLastSibling();
    if (auto* rect = object.GetComponent<engine::UiRect>()) {
        // Zero offsets put the edges on the anchors, so a template with stretched anchors fills
        // the manager's rectangle.
        rect->SetOffsetMin(engine::Vec2(0.0f));
        rect->SetOffsetMax(engine::Vec2(0.0f));
    }
    return *object.GetComponent<BaseModal>();
}

BaseModal& ModalManager::OpenPicked(Carries carries, const std::string& typeName,
                                    std::string_view prefabName) {
    // The pick comes first because it may throw: at that point nothing has been created or listed.
    BaseModal& modal = CreateModal(PickModalPrefab(carries, typeName, prefabName));
    modal.OnInitialize();
    openedModals.push_back({&modal, modal});
    return modal;
}

void ModalManager::Remove(const BaseModal* modal) {
    // The search compares addresses only, as the dialog is already marked for destruction by now.
    // Finding nothing is normal: CloseLast has taken its entry off beforehand.
    auto found = std::find_if(openedModals.begin(), openedModals.end(),
                              [modal](const Opened& opened) { return opened.identity == modal; });
    if (found != openedModals.end()) openedModals.erase(found);
}

void ModalManager::Close(BaseModal* modal, Callback onFinishClose) {
    if (!modal) return;
    // Held as a Ref because the manager may be gone by the time the animation ends.
    engine::Ref<ModalManager> manager = Instance();
    modal->OnPlayCloseAnimation([manager, modal, onFinishClose = std::move(onFinishClose)] {
        // The caller's callback runs before the removal, so during it IsOpened still counts a
        // dialog closed this way.
        if (onFinishClose) onFinishClose();
        if (manager) manager->Remove(modal);
    });
}

void ModalManager::CloseLast(Callback onFinishClose) {
    ModalManager* self = Instance();
    if (!self || self->openedModals.empty()) return;
    engine::Ref<BaseModal> last = self->openedModals.back().modal;
    // Taken off before the animation, so a CloseLast called from the callback finds the next
    // dialog down. If the dialog itself no longer exists, its entry is dropped and the callback
    // does not run.
    self->openedModals.pop_back();
    Close(last.Get(), std::move(onFinishClose));
}

void ModalManager::CloseAll() {
    // With A, B and C open, C closes first, then B once C's animation has ended, and A stays. The
    // inner call passes no callback, which ends the chain.
    CloseLast([] { CloseLast(); });
}

}  // namespace Ostrel
