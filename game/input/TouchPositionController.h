// TouchPositionController: absolute steering. The destination is the world point under
// the pointer at the camera's distance from the mover, a distance re-measured once a
// second for as long as the controller exists.
#pragma once

#include <memory>

#include "engine/camera/Camera.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/input/SteeringController.h"
#include "shell/KivCoroutine.h"

namespace Ostrel::HyperCasualGame {

class TouchPositionController : public SteeringController {
public:
    static constexpr float RemeasureSeconds = 1.0f;

    // Binds the mover, measures at once and restarts the one-second rhythm.
    void Setup(HorizontalMover& boundMover) override;

    void OnCreated() override;

protected:
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

private:
    void UpdateCameraDistance();
    void SetHorizontalPosition(const engine::Vec3& pointer);

    engine::Ref<engine::Camera> mainCamera;  // taken at creation
    float cameraDistance = 0.0f;             // world units from the camera to the mover
    std::shared_ptr<KivCoroutine> coroutine; // the pending re-measurement
};

}  // namespace Ostrel::HyperCasualGame
