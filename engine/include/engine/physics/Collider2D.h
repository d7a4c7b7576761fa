// Collider2D: a 2D collider, as named by the 2D contact callbacks.
//
// The engine has no 2D simulation: nothing produces 2D contacts by itself. The type
// exists so that a ContactListener2D can be told of one, by a host or a test.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Collider2D : public Component {
public:
    bool isTrigger = false;  // reports overlaps only
};

}  // namespace engine
