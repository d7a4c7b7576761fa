// LookAtCamera: keeps an object facing the main camera (or turning its back to it).
#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Ostrel::HyperCasualGame {

class LookAtCamera : public engine::Component {
public:
    bool isOpposite = false;  // turn the back to the camera instead; set on the object

    static inline const engine::Vec3 OppositeVector{0.0f, 180.0f, 0.0f};

    void OnCreated() override;
    // Each fixed tick: forward axis at the camera, world up as the up hint.
    void OnFixedTick(float fixedDeltaTime) override;

private:
    engine::Ref<engine::Camera> mainCamera;  // taken at creation
};

}  // namespace Ostrel::HyperCasualGame
