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
    // Index loops: a hook may enable or disable cameras; those join or leave next frame.
    const std::size_t cameras = virtualCameras_.size();
    for (std::size_t i = 0; i < cameras && i < virtualCameras_.size(); ++i) virtualCameras_[i]->UpdateState(deltaTime);
    const std::size_t brains = brains_.size();
    for (std::size_t i = 0; i < brains && i < brains_.size(); ++i) brains_[i]->UpdateBrain(deltaTime);
}

}  // namespace engine
