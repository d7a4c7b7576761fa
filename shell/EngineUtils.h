// EngineUtils: transform helpers for placing and clearing hierarchies.
#pragma once

#include "engine/core/Transform.h"

namespace Ostrel {

class EngineUtils {
public:
    // Puts `self` under `parent` with local position 0, local rotation 0 (Euler) and
    // local scale 1, whatever its world pose was.
    static void SetParentWithReset(engine::Transform& self, engine::Transform& parent);
    // Destroys the scene object of every direct child of `self` (at the end of the frame).
    static void DestroyAllChildren(engine::Transform& self);
};

}  // namespace Ostrel
