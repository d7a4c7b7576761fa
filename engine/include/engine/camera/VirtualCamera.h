// VirtualCamera: a candidate pose for the main camera, chosen by priority.
//
// Every late stage each active virtual camera computes its state: the body stage takes
// the follow target's position plus `followOffset` (world space), or its own position
// without a target; the aim stage looks at the look-at target's position plus
// `lookAtOffset`, or keeps its own rotation without one. Damping eases towards those
// values (time constants in seconds; 0 is rigid). Post-stage hooks (CameraExtension on
// the same object) run after each stage; the result is written to the camera's own
// transform, so its world position and rotation are the state it shows.
#pragma once

#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class VirtualCamera : public Component {
public:
    int priority = 10;               // the live camera is the active one with the highest
    Ref<Transform> follow;           // none: the camera stays where its transform is
    Vec3 followOffset{0.0f};         // world units from the follow target
    float followDamping = 0.0f;      // seconds
    Ref<Transform> lookAt;           // none: the camera keeps its transform's rotation
    Vec3 lookAtOffset{0.0f};         // world units from the look-at target
    float lookAtDamping = 0.0f;      // seconds

    const CameraState& State() const { return state_; }

    // Runs the pipeline for one late stage (called by the camera system).
    void UpdateState(float deltaTime);

private:
    void JoinSystems() final;
    void LeaveSystems() final;
    void RunExtensions(CameraStage stage, float deltaTime);

    CameraState state_;
    bool hasState_ = false;
};

}  // namespace engine
