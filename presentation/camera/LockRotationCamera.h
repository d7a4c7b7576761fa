// LockRotationCamera: pins chosen Euler angles of a virtual camera's computed orientation.
//
// A post-stage hook on the virtual camera's object: after the aim stage, the raw
// orientation goes to Euler degrees (each in 0..360, the engine's yaw-pitch-roll order),
// each locked angle is replaced by its fixed value, and the result goes back.
#pragma once

#include "engine/camera/CameraExtension.h"

class LockRotationCamera : public engine::CameraExtension {
public:
    bool lockX = false;
    float xRotation = 0.0f;  // degrees
    bool lockY = false;
    float yRotation = 0.0f;
    bool lockZ = false;
    float zRotation = 0.0f;

    void PostPipelineStage(engine::VirtualCamera& camera, engine::CameraStage stage, engine::CameraState& state,
                           float deltaTime) override;
};
