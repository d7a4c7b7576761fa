/*
 * Plays one burst of particles, camera shake and vibration when a run fails or clears. RunReset
 * arms it and shows the body again; the first outcome after that uses it up through the played
 * flag, and later ones play nothing.
 */
#include "presentation/effects/OutcomeEffects.h"

#include "device/Vibrate.h"
#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "game/RunEvents.h"
#include "game/actor/GameActor.h"
#include "game/temperature/TempManager.h"

namespace Ostrel::HyperCasualGame {

void OutcomeEffects::OnCreated() {
    engine::EventHub& events = engine::EventHub::Current();
    subscriptions.push_back(events.Subscribe<RunReset>("OutcomeEffects", *this, [this](const RunReset&) {
        played = false;
        if (body) body->GetSceneObject().SetActive(true);
    }));
    subscriptions.push_back(events.Subscribe<RunFailed>("OutcomeEffects", *this, [this](const RunFailed&) {
        // The phase at the moment of failure picks the entry in failures; without a character or
        // its TempManager nothing plays and the body is not hidden.
        const TempManager* temperature =
            character ? character->GetGameActorComponent<TempManager>() : nullptr;
        if (!temperature) return;
        Play(failures[static_cast<size_t>(temperature->CurrentPhase())]);
        if (body) body->GetSceneObject().SetActive(false);
    }));
    subscriptions.push_back(
        events.Subscribe<RunCleared>("OutcomeEffects", *this, [this](const RunCleared&) { Play(clear); }));
}

void OutcomeEffects::Play(const Moment& moment) {
    if (played) return;
    played = true;
    const engine::Camera* camera = engine::Camera::Main();
    const engine::Transform* from = moment.beforeCamera ? (camera ? &camera->GetTransform() : nullptr)
                                                        : (character ? &character->GetTransform() : nullptr);
    // With no camera or character to start from, only the particles are skipped; shake and
    // vibration still follow.
    if (particles && from) {
        // cameraPoint is in the camera's own space and is turned into a world point; otherwise the
        // burst starts at the character's position.
        const engine::Vec3 at =
            moment.beforeCamera ? from->TransformPoint(moment.cameraPoint) : from->Position();
        for (const engine::ParticlePool::Spray& spray : moment.sprays) particles->Emit(spray, at);
    }
    if (shake) shake->Play(moment.shakeAmplitude, moment.shakeSeconds);
    Vibrate::Play(moment.vibration);
}

}  // namespace Ostrel::HyperCasualGame
