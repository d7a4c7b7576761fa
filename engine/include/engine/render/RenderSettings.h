// RenderSettings: the scene-wide look: background, ambient light and fog.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct RenderSettings {
    Color clearColor{0.55f, 0.78f, 0.95f, 1.0f};  // background where nothing is drawn
    Color ambient{0.45f, 0.48f, 0.55f, 1.0f};     // light that reaches every face
    bool fog = false;                             // linear fog by distance from the camera
    Color fogColor{0.55f, 0.78f, 0.95f, 1.0f};    // the colour far things fade into
    float fogStart = 30.0f;                       // metres from the camera where fog begins
    float fogEnd = 120.0f;                        // metres where it is complete
};

}  // namespace engine
