/*
 * Moves the actor by runSpeed on ticks in the Running state; KnockBack animates that same field,
 * so the backward slide needs no movement code of its own.
 */
#include "game/behaviours/Runner.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/actor/GameActor.h"

namespace Ostrel::HyperCasualGame {

void Runner::OnFixedUpdate() {
    if (actor->State() == GameActor::ActorState::Running) MoveFront();
}

void Runner::MoveFront() {
    engine::Transform& transform = actor->GetTransform();
    engine::Vec3 position = transform.Position();
    position.z += runSpeed * engine::Time::FixedDeltaTime();
    transform.SetPosition(position);
}

void Runner::KnockBack(float duration, float multiplier) {
    // Completing writes the speed in force before that knock-back began.
    tween.Complete();
    const float speed = runSpeed;
    tween = engine::tween::NewSequence();
    // With a speed of 4 and a multiplier of 0.5, the speed starts at -2 and ends at 4.
    tween.Append(engine::tween::FromTo(runSpeed, -(speed * multiplier), speed, duration).SetEase(engine::Ease::OutBack));
    tween.BindTo(GetSceneObject());
}

}  // namespace Ostrel::HyperCasualGame
