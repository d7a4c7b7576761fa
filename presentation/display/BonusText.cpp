/*
 * Plays one pop-up at a time on a label: grow, hold, shrink, then deactivate the object. The
 * single stored tween is completed before a new sequence is built, so two never scale the same
 * transform at once. The label is found at creation, which must come before any text is set.
 */
#include "presentation/display/BonusText.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/uikit/TextLabel.h"

namespace Ostrel::HyperCasualGame {

using engine::Ease;
using engine::Vec3;

void BonusText::OnCreated() {
    GetSceneObject().SetActive(false);
    label = GetSceneObject().GetComponent<engine::TextLabel>();
}

void BonusText::Initialize(std::string_view text) { label->SetText(text); }

void BonusText::Show(std::string_view text, engine::Vec2 position) {
    engine::Transform& t = GetTransform();
    t.SetPosition(Vec3(position.x, position.y, 0.0f));
    GetSceneObject().SetActive(true);
    label->SetText(text);
    // Completing skips the hide step placed inside the old sequence, so the label stays.
    if (tween) tween.Complete();
    // Set after the completion above, which would otherwise overwrite this start value.
    t.SetLocalScale(Vec3(0.0f));
    engine::Sequence popUp = engine::tween::NewSequence();
    engine::SceneObject& object = GetSceneObject();
    // Growing past full size and back takes 0.4 s, the hold 0.6 s and the shrinking 0.2 s.
    popUp.Append(engine::tween::Scale(t, Vec3(1.0f), 0.4f).SetEase(Ease::OutBack))
        .AppendInterval(0.6f)
        .Append(engine::tween::Scale(t, Vec3(0.0f), 0.2f).SetEase(Ease::OutSine))
        .AppendCallback([&object] { object.SetActive(false); });
    popUp.BindTo(object);
    tween = popUp;
}

}  // namespace Ostrel::HyperCasualGame
