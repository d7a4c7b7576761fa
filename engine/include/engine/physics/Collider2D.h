// Collider2D: a 2D collider, as named by the 2D contact callbacks.
//
// The engine has no 2D simulation: nothing produces 2D contacts by itself. The type
// exists so that components can take the 2D callbacks, which a host or a test delivers.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Collider2D : public Component {
public:
    bool isTrigger = false;  // reports overlaps only
};

}  // namespace engine
