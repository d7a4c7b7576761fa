// OutcomeEffects: the moment a run ends, felt as well as seen.
//
// A failure plays the effect of the phase the character failed in where it stands (ice
// shatters on a fence wall, water splashes through a fence floor, a cloud is torn apart
// by a fan) and hides the character's body until the next reset; a clear throws an
// effect of its own. Each moment also shakes the camera and vibrates the device where
// it can. They come in the frame of the run's own event and once per run: the second
// clear of a run (the finish after an obstacle past the goal line) adds nothing. The
// sound of a moment is the sound cues', heard from the same event.
#pragma once

#include <array>
#include <vector>

#include "device/VibrateType.h"
#include "engine/core/Component.h"
#include "engine/core/EventHub.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticlePool.h"
#include "presentation/camera/CameraShake.h"

namespace Ostrel::HyperCasualGame {

class GameActor;

class OutcomeEffects : public engine::Component {
public:
    struct Moment {
        // Thrown from the character's position, or from `cameraPoint` in the main camera's
        // space when `beforeCamera` (the shot of a clear may not hold the character).
        std::vector<engine::ParticlePool::Spray> sprays;
        bool beforeCamera = false;
        engine::Vec3 cameraPoint{0.0f};
        float shakeAmplitude = 0.0f;  // metres
        float shakeSeconds = 0.0f;
        VibrateType vibration = VibrateType::Heavy;
    };

    // Set on the object.
    engine::Ref<engine::ParticlePool> particles;
    engine::Ref<CameraShake> shake;  // the main camera's
    engine::Ref<GameActor> character;
    engine::Ref<engine::Transform> body;  // what shows the character; hidden by a failure
    std::array<Moment, 3> failures;       // by the Phase the character failed in
    Moment clear;

    void OnCreated() override;

private:
    void Play(const Moment& moment);

    std::vector<engine::Subscription> subscriptions;
    bool played = false;  // this run's moment has played
};

}  // namespace Ostrel::HyperCasualGame
