// CameraState: the pose a virtual camera computes, stage by stage, each late stage.
#pragma once

#include "engine/core/Math.h"

namespace engine {

// Stages of a virtual camera's pipeline, in the order they run.
enum class CameraStage {
    Body = 0,     // computes the position
    Aim = 1,      // computes the orientation
    Noise = 2,    // (no built-in noise; hooks may add some)
    Finalize = 3  // after everything else
};

struct CameraState {
    Vec3 rawPosition{0.0f};
    Quat rawOrientation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
