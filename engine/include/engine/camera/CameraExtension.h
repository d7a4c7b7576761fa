// CameraExtension: a post-stage hook on a virtual camera's object.
//
// The virtual camera on the same object calls PostPipelineStage of each of its active
// extensions, in component order, after each stage of its pipeline, every late stage,
// with its state writable.
#pragma once

#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"

namespace engine {

class VirtualCamera;

class CameraExtension : public Component {
public:
    virtual void PostPipelineStage(VirtualCamera& camera, CameraStage stage, CameraState& state,
                                   float deltaTime) = 0;

private:
    void JoinSystems() final;
};

}  // namespace engine
