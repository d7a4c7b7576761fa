/*
 * Writes the score label and, on a change, plays a short scale pulse over it. The stored tween
 * lets a new change finish the old pulse first. Both ways of setting the text need the label found
 * at creation.
 */
#include "presentation/display/ScoreText.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/uikit/TextLabel.h"

namespace Ostrel::HyperCasualGame {

using engine::Ease;
using engine::Vec3;

void ScoreText::OnCreated() { label = GetSceneObject().GetComponent<engine::TextLabel>(); }

void ScoreText::Initialize(std::string_view text) { label->SetText(text); }

void ScoreText::SetText(std::string_view text) {
    label->SetText(text);
    if (tween) tween.Complete();
    engine::Transform& t = GetTransform();
    // Starts each pulse from rest, so rapid changes cannot add up to a growing label.
    t.SetLocalScale(Vec3(1.0f));
    constexpr float step = 1.0f / 12.0f;
    engine::Sequence pulse = engine::tween::NewSequence();
    pulse.Append(engine::tween::Scale(t, Vec3(1.1f), step).SetEase(Ease::OutSine))
        .Append(engine::tween::Scale(t, Vec3(1.0f), step).SetEase(Ease::InSine));
    pulse.BindTo(GetSceneObject());
    tween = pulse;
}

}  // namespace Ostrel::HyperCasualGame
