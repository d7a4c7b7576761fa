// CameraShake: a short shake of the main camera, on the camera brain's object.
//
// Each frame until it dies away it gives the brain an offset that wobbles on three
// unrelated frequencies and falls off with the square of the time left; a new shake
// replaces one under way. Only the picture moves: the virtual cameras, and whatever
// follows them, never see it.
#pragma once

#include "engine/camera/CameraBrain.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Ostrel::HyperCasualGame {

class CameraShake : public engine::Component {
public:
    void OnCreated() override;
    void OnFrame(float deltaTime) override;

    // Shakes by up to `amplitude` metres, dying away over `seconds`.
    void Play(float amplitude, float seconds);
    bool IsShaking() const { return elapsed < seconds; }

private:
    engine::Ref<engine::CameraBrain> brain;  // on the same object, taken at creation
    float amplitude = 0.0f;
    float seconds = 0.0f;
    float elapsed = 0.0f;
};

}  // namespace Ostrel::HyperCasualGame
