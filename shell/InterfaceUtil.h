// InterfaceUtil: every active scene component that implements an interface.
#pragma once

#include <vector>

#include "engine/core/Engine.h"

namespace Ostrel {

class InterfaceUtil {
public:
    // Active and enabled components of the current scene that derive from T, in the
    // scene's creation order.
    template <class T>
    static std::vector<T*> FindObjectOfInterfaces() {
        return engine::Engine::Current().GetScene().FindObjectsOfType<T>();
    }
};

}  // namespace Ostrel
