#include "engine/camera/CameraSystem.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"

namespace engine {

CameraSystem& CameraSystem::Current() { return Engine::Current().Service<CameraSystem>(); }

Camera* CameraSystem::MainCamera() const {
    for (Camera* camera : cameras_)
        if (camera->isMainCamera) return camera;
    return nullptr;
}

void CameraSystem::LateStage(float deltaTime) {
    ++lateStages_;
    // Walk copies: a hook may enable or disable cameras. Those enabled now wait for the
    // next frame; those disabled are skipped (their memory lasts until the frame's end).
    updating_.assign(virtualCameras_.begin(), virtualCameras_.end());
    for (VirtualCamera* camera : updating_)
        if (camera->standbyUpdate == StandbyUpdate::Always && camera->IsAlive() && camera->IsActiveAndEnabled())
            camera->UpdateOnce(*this, deltaTime);
    brainsUpdating_.assign(brains_.begin(), brains_.end());
    for (CameraBrain* brain : brainsUpdating_)
        if (brain->IsAlive() && brain->IsActiveAndEnabled()) brain->UpdateBrain(*this, deltaTime);
}

}  // namespace engine
