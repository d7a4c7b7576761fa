// CameraSystem: the late stage of cameras: virtual cameras updated on standby, then brains,
// each updating the virtual camera it shows.
//
// Cameras, virtual cameras and brains register themselves while they are active, so the
// late stage walks only them, in the order they were enabled.
#pragma once

#include <cstdint>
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
    friend class CameraExtension;
    std::vector<Camera*> cameras_;
    // Rises whenever an extension starts taking part, so a virtual camera lists its
    // object's extensions again only then.
    std::uint64_t extensionsChanged_ = 0;
    std::uint64_t lateStages_ = 0;  // late stages begun
    std::vector<VirtualCamera*> virtualCameras_;
    std::vector<CameraBrain*> brains_;
    std::vector<VirtualCamera*> updating_;      // reused each late stage
    std::vector<CameraBrain*> brainsUpdating_;  // reused each late stage
};

}  // namespace engine
