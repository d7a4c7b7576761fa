/*
 * Drives its own transform from the best living virtual camera: the highest priority wins, and a
 * change of winner starts a blend or a cut. CameraSystem's late stage calls UpdateBrain once the
 * always-updating cameras have had their turn, and UpdateBrain updates its pick before reading its
 * state.
 */
#include "engine/camera/CameraBrain.h"

#include <algorithm>

#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
float Ease(CameraBlendStyle style, float t) {
    switch (style) {
        case CameraBlendStyle::EaseInOut: return t * t * (3.0f - 2.0f * t);
        case CameraBlendStyle::Linear: return t;
        case CameraBlendStyle::Cut: return 1.0f;
    }
    return 1.0f;
}

// A camera destroyed in this frame stays listed until the frame's end.
VirtualCamera* BestOf(const CameraSystem& system) {
    VirtualCamera* best = nullptr;
    // With >= the later entry in the list wins a tie in priority.
    for (VirtualCamera* camera : system.VirtualCameras())
        if (camera->IsAlive() && (!best || camera->priority >= best->priority)) best = camera;
    return best;
}
}  // namespace

void CameraBrain::UpdateBrain(const CameraSystem& system, float deltaTime) {
    // The pick's own hooks may take it out of the running.
    VirtualCamera* best = BestOf(system);
    while (best) {
        best->UpdateOnce(system, deltaTime);
        if (best->IsAlive() && best->IsActiveAndEnabled()) break;
        best = BestOf(system);
    }
    if (!best) {
        // Forgetting the live camera makes the next pick count as a change, even if it is the same
        // camera; the transform keeps its last pose.
        live_.Reset();
        blending_ = false;
        return;
    }

    Transform& own = GetTransform();
    if (best != live_.Get()) {
        live_ = best;
        blend_ = defaultBlend;
        blending_ = showing_ && blend_.style != CameraBlendStyle::Cut && blend_.time > 0.0f;
        // The offset written last time is taken out, since it is added again below: a camera at x
        // 5 with offset 1 wrote 6, and the blend starts from 5.
        from_ = {own.Position() - writtenOffset_, own.Rotation()};
        // The frame of the switch shows the old pose, at progress 0; time counts from the next
        // update.
        blendElapsed_ = 0.0f;
    } else if (blending_) {
        blendElapsed_ += deltaTime;
    }
    showing_ = true;

    const CameraState& target = best->State();
    writtenOffset_ = offset;
    if (!blending_) {
        own.SetPosition(target.rawPosition + offset);
        own.SetRotation(target.rawOrientation);
        return;
    }
    const float progress = std::clamp(blendElapsed_ / blend_.time, 0.0f, 1.0f);
    const float eased = Ease(blend_.style, progress);
    own.SetPosition(glm::mix(from_.rawPosition, target.rawPosition, eased) + offset);
    own.SetRotation(math::Slerp(from_.rawOrientation, target.rawOrientation, eased));
    if (progress >= 1.0f) blending_ = false;
}

void CameraBrain::JoinSystems() { CameraSystem::Current().brains_.push_back(this); }

void CameraBrain::LeaveSystems() {
    if (auto* system = Engine::Current().FindService<CameraSystem>()) std::erase(system->brains_, this);
}

}  // namespace engine
