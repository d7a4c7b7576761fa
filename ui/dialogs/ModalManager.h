// ModalManager: opens dialogs from their templates and closes them, newest on top.
//
// Open dialogs are children of the manager's full-screen rectangle, the newest last and
// so drawn on top, and are listed in `openedModals` in opening order. The templates are
// those loaded under the label "ModalPrefab" that carry a BaseModal. A dialog type is
// served by the one template that carries it; where several do, the caller names one.
// Main thread only.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "shell/SingletonBehaviour.h"
#include "ui/dialogs/BaseModal.h"

namespace Ostrel {

// A dialog template could not be picked; what() says why, in the manager's own words.
class ModalPickError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ModalManager : public SingletonBehaviour<ModalManager> {
public:
    using Callback = std::function<void()>;

    // Takes the loaded dialog templates; start-up calls it once, after the view stack.
    void Initialize();

    // Some dialog is in the open list (it may be fading out after BaseModal::Close).
    static bool IsOpened();
    // Calls `visit` with each live dialog of the open list, oldest first.
    template <class Visit>
    static void ForEachOpened(Visit&& visit);
    // An active dialog with a T sits under the manager.
    template <class T>
    static bool IsModalOpened();
    // Opens a dialog of type T; `prefabName` picks among several templates that carry
    // T. Throws ModalPickError when no template, or no single one, can be picked; none
    // when there is no manager in the scene.
    template <class T>
    static T* Open(std::string_view prefabName = {});
    // Closes the oldest dialog of type T under the manager, if any.
    template <class T>
    static void Close(Callback onFinishClose = {});
    // Closes `modal` (nothing for none); it leaves the open list when its animation ends.
    static void Close(BaseModal* modal, Callback onFinishClose = {});
    // Takes the top dialog off the open list at once and closes it.
    static void CloseLast(Callback onFinishClose = {});
    // Closes the top dialog and, once it has gone, the one below: at most two.
    static void CloseAll();

private:
    using Carries = bool (*)(const engine::SceneObject& root);
    template <class T>
    static bool CarriesType(const engine::SceneObject& root) {
        return root.GetComponent<T>() != nullptr;
    }

    struct Opened {
        const BaseModal* identity;  // compared only, never followed
        engine::Ref<BaseModal> modal;
    };

    const engine::ObjectTemplate& PickModalPrefab(Carries carries, const std::string& typeName,
                                                  std::string_view prefabName) const;
    BaseModal& CreateModal(const engine::ObjectTemplate& prefab);
    BaseModal& OpenPicked(Carries carries, const std::string& typeName, std::string_view prefabName);
    void Remove(const BaseModal* modal);

    std::vector<engine::ObjectTemplate> modalPrefabs;
    std::vector<Opened> openedModals;
};

template <class Visit>
void ModalManager::ForEachOpened(Visit&& visit) {
    ModalManager* self = InstanceIfAny();
    if (!self) return;
    for (const Opened& opened : self->openedModals)
        if (BaseModal* modal = opened.modal.Get()) visit(*modal);
}

template <class T>
bool ModalManager::IsModalOpened() {
    ModalManager* self = Instance();
    return self && self->GetSceneObject().template GetComponentInChildren<T>() != nullptr;
}

template <class T>
T* ModalManager::Open(std::string_view prefabName) {
    ModalManager* self = Instance();
    if (!self) return nullptr;
    BaseModal& modal = self->OpenPicked(&CarriesType<T>, engine::TypeName<T>(), prefabName);
    return modal.GetSceneObject().template GetComponent<T>();
}

template <class T>
void ModalManager::Close(Callback onFinishClose) {
    ModalManager* self = Instance();
    if (!self) return;
    Close(self->GetSceneObject().template GetComponentInChildren<T>(), std::move(onFinishClose));
}

}  // namespace Ostrel
