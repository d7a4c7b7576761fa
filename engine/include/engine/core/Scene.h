// Scene: owns every scene object and funnels the lifecycle of their components.
//
// Iteration under mutation: components added during a pass are ticked from the next
// pass; destroyed ones are skipped at once and freed at the end of the frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/NestedScratch.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A new, active, empty object under `parent` (a root when null). Outside Build its
    // components come alive as they are added.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);

    // Runs `build`; the creation steps of everything it adds run after it returns, in the
    // order the components were added. This is how templates and content are loaded.
    void Build(const std::function<void()>& build);
    bool IsBuilding() const { return buildDepth_ > 0; }

    // Requests destruction: handles read none from now on, the memory goes at the end
    // of the frame. Children go with their object.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);

    // Scene change: destroys every root object not marked to survive.
    void UnloadAll();

    // Every live object, in creation order (children included).
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    SceneObject* FindObject(std::string_view name) const;
    // Objects not yet gone: alive, or destroyed and waiting for the frame's end.
    std::size_t ObjectCount() const { return objects_.size() - holes_; }
    std::vector<SceneObject*> Roots() const;

    // -- driven by Engine, in the order of the frame ------------------------------
    void RunPendingStarts();
    void FixedTick(float fixedDeltaTime);
    void FrameTick(float deltaTime);
    // Carries out the destruction requested during the frame.
    void FlushDestroyed();
    // Destroys everything at once (engine shutdown).
    void Clear();

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;
    void OnComponentAttached(Component& component);
    void OnActiveChanged(SceneObject& object);
    void OnEnabledChanged(Component& component);
    void Awaken(Component& component);
    void RefreshActivation(Component& component);
    void MarkDestroyed(SceneObject& object);

    void ReleaseFlushed(std::vector<SceneObject*>& flushed);

    // In creation order; a destroyed object leaves a hole, closed up once the holes are
    // half the list, so that a flush costs what it destroys, not what the scene holds.
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::size_t holes_ = 0;
    std::vector<Component*> pendingCreate_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> frameList_;
    std::vector<Component*> fixedList_;
    std::vector<Component*> destroyedComponents_;
    std::vector<SceneObject*> destroyedObjects_;  // marked since the last flush
    // Kept between flushes so that a flush allocates nothing once they have grown.
    std::vector<SceneObject*> dyingObjects_;
    std::vector<Component*> dyingComponents_;
    std::vector<Transform*> survivingParents_;
    NestedScratch<SceneObject*> activationChanged_;
    NestedScratch<SceneObject*> activationStack_;
    std::uint64_t createdObjects_ = 0;
    bool destroyRequested_ = false;
    int buildDepth_ = 0;
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (const auto& object : objects_) {
        if (!object || !object->IsAlive() || (!includeInactive && !object->ActiveInHierarchy())) continue;
        for (const auto& c : object->Components()) {
            if (!c->IsAlive() || (!includeInactive && !c->Enabled())) continue;
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& object : objects_) {
        if (!object || !object->IsAlive() || (!includeInactive && !object->ActiveInHierarchy())) continue;
        for (const auto& c : object->Components()) {
            if (!c->IsAlive() || (!includeInactive && !c->Enabled())) continue;
            if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
        }
    }
    return out;
}

}  // namespace engine
