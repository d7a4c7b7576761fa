// CameraSystem: the late stage of cameras: virtual cameras, then brains.
//
// Cameras, virtual cameras and brains register themselves while they are active, so the
// late stage walks only them, in the order they were enabled.
#pragma once

#include <vector>

#include "engine/core/EngineService.h"

namespace engine {

class Camera;
class CameraBrain;
class VirtualCamera;

class CameraSystem : public EngineService {
public:
    static constexpr ServiceSlot Slot = ServiceSlot::Cameras;
    explicit CameraSystem(Engine& engine) : EngineService(engine) {}

    static CameraSystem& Current();

    Camera* MainCamera() const;
    // Active virtual cameras, in the order they were enabled.
    const std::vector<VirtualCamera*>& VirtualCameras() const { return virtualCameras_; }

    void LateStage(float deltaTime) override;

private:
    friend class Camera;
    friend class CameraBrain;
    friend class VirtualCamera;
    std::vector<Camera*> cameras_;
    std::vector<VirtualCamera*> virtualCameras_;
    std::vector<CameraBrain*> brains_;
    std::vector<VirtualCamera*> updating_;      // reused each late stage
    std::vector<CameraBrain*> brainsUpdating_;  // reused each late stage
};

}  // namespace engine
