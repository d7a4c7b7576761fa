// ComponentUtil: add or find components on the scene object of a given component.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace Ostrel {

class ComponentUtil {
public:
    template <class T>
    static T& AddComponent(const engine::Component& component) {
        return component.GetSceneObject().AddComponent<T>();
    }
    // The object's first T, or a new one when it has none.
    template <class T>
    static T& GetOrAddComponent(const engine::Component& component) {
        if (T* found = component.GetSceneObject().GetComponent<T>()) return *found;
        return AddComponent<T>(component);
    }
    template <class T>
    static bool HasComponent(const engine::Component& component) {
        return component.GetSceneObject().GetComponent<T>() != nullptr;
    }
};

}  // namespace Ostrel
