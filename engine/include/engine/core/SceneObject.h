// SceneObject: a named node of the scene with a transform, a layer and components.
#pragma once

#include <cstdint>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeSlot.h"

namespace engine {

class Scene;

class SceneObject : public Tracked {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    Scene& GetScene() const { return scene_; }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Layers 0-31; a layer mask has bit `layer` set.
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Kept when the scene is unloaded (scene change).
    bool SurvivesSceneChange() const { return survives_; }
    void SetSurvivesSceneChange(bool survives) { survives_ = survives; }

    // -- components ------------------------------------------------------------------
    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    // First component of type T or derived from it, skipping destroyed ones.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // On this object or the nearest parent that has one.
    template <class T>
    T* GetComponentInParent() const;
    // On this object or its descendants, depth first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Scene;
    friend class Transform;
    void AttachComponent(std::unique_ptr<Component> component, std::size_t madeAsType, bool ticksFrame,
                         bool ticksFixed, ContactListener* contactListener);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Scene& scene_;
    std::uint64_t serial_ = 0;  // order of creation in its scene
    std::size_t slot_ = 0;      // its place in the scene's list of objects
    std::string name_;
    Transform transform_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool survives_ = false;
    bool flushed_ = false;  // dead, and its components' last callbacks have run
    std::vector<std::unique_ptr<Component>> components_;
};

// -- template definitions ------------------------------------------------------------

namespace detail {
// True when T (or a base between it and Component) overrides the hook: the member
// pointer then names that class instead of Component.
template <class T>
inline constexpr bool OverridesFrame =
    !std::is_same_v<decltype(&T::OnFrame), decltype(&Component::OnFrame)>;
template <class T>
inline constexpr bool OverridesFixedTick =
    !std::is_same_v<decltype(&T::OnFixedTick), decltype(&Component::OnFixedTick)>;
}  // namespace detail

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    ContactListener* contactListener = nullptr;
    // A type that listens has seen the listener's definition, so the cast is complete.
    if constexpr (std::is_base_of_v<ContactListener, T>) contactListener = &component;
    AttachComponent(std::move(owned), TypeSlot<Component>::Of<T>(), detail::OverridesFrame<T>,
                    detail::OverridesFixedTick<T>, contactListener);
    return component;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_) {
        if (!c->IsAlive()) continue;
        if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (!c->IsAlive()) continue;
        if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
    }
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->Parent()) {
        if (!t->GetSceneObject().IsAlive()) continue;
        if (T* found = t->GetSceneObject().GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!IsAlive() || (!includeInactive && !activeInHierarchy_)) return;
    for (const auto& c : components_) {
        if (!c->IsAlive()) continue;
        if (auto* typed = dynamic_cast<T*>(c.get())) {
            out.push_back(typed);
            if (firstOnly) return;
        }
    }
    for (const Transform* child : transform_.Children()) {
        child->GetSceneObject().CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

}  // namespace engine
