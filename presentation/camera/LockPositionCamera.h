// LockPositionCamera: pins chosen axes of a virtual camera's computed position.
//
// A post-stage hook on the virtual camera's object: after the body stage, each locked
// coordinate of the raw position is replaced by its fixed value; the others, and every
// other stage, are left to the camera's own logic.
#pragma once

#include "engine/camera/CameraExtension.h"

class LockPositionCamera : public engine::CameraExtension {
public:
    bool lockX = false;
    float xPosition = 0.0f;
    bool lockY = false;
    float yPosition = 0.0f;
    bool lockZ = false;
    float zPosition = 0.0f;

    void PostPipelineStage(engine::VirtualCamera& camera, engine::CameraStage stage, engine::CameraState& state,
                           float deltaTime) override;
};
