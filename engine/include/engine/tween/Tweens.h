// Tweens: the functions that make tweens and sequences on the current engine.
//
//   Sequence pulse = tween::NewSequence();
//   pulse.Append(tween::Scale(transform, Vec3(1.1f), 1 / 12.0f).SetEase(Ease::OutSine))
//        .Append(tween::Scale(transform, Vec3(1.0f), 1 / 12.0f).SetEase(Ease::InSine));
//   pulse.BindTo(GetSceneObject());
//
// Durations are game seconds; a duration of 0 or less reaches the end at the first
// update. Plain references (float&, Vec3&) are written every frame until the tween
// ends: bind the tween to the owner of the value when it may die first.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

Tween To(float& target, float to, float duration);
Tween FromTo(float& target, float from, float to, float duration);
Tween To(Vec2& target, const Vec2& to, float duration);
Tween To(Vec3& target, const Vec3& to, float duration);
// A value reached through accessors, e.g. the opacity of a UI group.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);

// World position.
Tween Move(Transform& transform, const Vec3& to, float duration);
// The y of the local position; x and z are left as they are each frame.
Tween MoveLocalY(Transform& transform, float to, float duration);
// Local scale.
Tween Scale(Transform& transform, const Vec3& to, float duration);
// Swings the local scale towards start + strength and back, `vibrato` times with a
// decaying amplitude, ending at the start scale. Elasticity 0 to 1: how far each swing
// goes past the start to the other side (1: as far as the swing out).
Tween PunchScale(Transform& transform, const Vec3& strength, float duration, int vibrato = 10,
                 float elasticity = 1.0f);

Sequence NewSequence();

}  // namespace engine::tween
