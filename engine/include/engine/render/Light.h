// Light: a directional light shining along its object's forward (+z) axis.
//
// The renderer uses the first active one; with none, the scene is lit by the ambient
// colour of the RenderSettings alone.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Light : public Component {
public:
    Color color{1.0f, 0.97f, 0.92f, 1.0f};  // colour of the light
    float intensity = 1.0f;                 // multiplier of the colour, 0 = off

private:
    void JoinSystems() final;
    void LeaveSystems() final;
};

}  // namespace engine
