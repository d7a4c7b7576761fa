/*
 * Play restarts the clock, and OnFrame turns the time left into the brain's offset, ending with a
 * zero offset so the picture comes to rest unshifted.
 */
#include "presentation/camera/CameraShake.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace Ostrel::HyperCasualGame {

void CameraShake::OnCreated() { brain = GetSceneObject().GetComponent<engine::CameraBrain>(); }

void CameraShake::Play(float shakeAmplitude, float shakeSeconds) {
    amplitude = shakeAmplitude;
    seconds = shakeSeconds;
    elapsed = 0.0f;
}

void CameraShake::OnFrame(float deltaTime) {
    if (!IsShaking()) return;
    elapsed += deltaTime;
    engine::CameraBrain* shaken = brain.Get();
    if (!shaken) return;
    // This second check catches the frame on which time runs out; without it a last offset would
    // stay on the camera.
    if (!IsShaking()) {
        shaken->offset = engine::Vec3(0.0f);
        return;
    }
    const float left = 1.0f - elapsed / seconds;
    // Halfway through, left is 0.5 and the reach is a quarter of the amplitude.
    const float reach = amplitude * left * left;
    // Frequencies with no common beat, so the wobble never settles into a line.
    shaken->offset = reach * engine::Vec3(std::sin(elapsed * 71.0f), std::sin(elapsed * 53.0f + 1.3f),
                                          0.5f * std::sin(elapsed * 37.0f + 2.1f));
}

}  // namespace Ostrel::HyperCasualGame
