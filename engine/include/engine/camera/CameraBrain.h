// CameraBrain: on the main camera's object, shows the live virtual camera.
//
// Each late stage the brain picks the active virtual camera of the highest priority (on a
// tie, the one enabled last) and has it compute its state: the others stand by. When
// that changes, it blends from the pose it showed at that moment to the new camera with
// `defaultBlend` as it is set at that moment, and writes the result to its transform.
#pragma once

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"

namespace engine {

class CameraSystem;
class VirtualCamera;

class CameraBrain : public Component {
public:
    CameraBlendDefinition defaultBlend;
    // World units added to the position it writes, such as a shake; a blend starts from
    // the pose shown without it.
    Vec3 offset{0.0f};

    // The live virtual camera, or none.
    VirtualCamera* ActiveVirtualCamera() const { return live_.Get(); }
    bool IsBlending() const { return blending_; }

private:
    friend class CameraSystem;
    // Picks and blends for one late stage.
    void UpdateBrain(const CameraSystem& system, float deltaTime);
    void JoinSystems() final;
    void LeaveSystems() final;
    Ref<VirtualCamera> live_;
    CameraState from_;
    Vec3 writtenOffset_{0.0f};  // the offset in the position it wrote last
    CameraBlendDefinition blend_;
    float blendElapsed_ = 0.0f;
    bool blending_ = false;
    bool showing_ = false;  // has shown a virtual camera, so a change can blend
};

}  // namespace engine
