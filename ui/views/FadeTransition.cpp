// FadeTransition: onto an empty stack the overlay only clears; between two views it
// darkens over one transition duration, the views swap, and it clears over another.
#include "ui/views/FadeTransition.h"

#include "engine/tween/Tweens.h"
#include "ui/GroupFade.h"
#include "ui/views/ViewManager.h"

namespace Ostrel {

engine::Sequence FadeTransition::FadeThrough(engine::UiGroup& fadeImage, BaseView& shown, BaseView& hidden,
                                             bool hideFirst) {
    const float duration = ViewManager::TransitionDuration;
    engine::Ref<BaseView> show = shown;
    engine::Ref<BaseView> hide = hidden;
    fadeImage.alpha = 0.0f;
    engine::Sequence sequence = engine::tween::NewSequence();
    sequence.Append(GroupFade(fadeImage, 1.0f, duration))
        .AppendCallback([show, hide, hideFirst] {
            if (hideFirst && hide) hide->GetSceneObject().SetActive(false);
            if (show) show->GetSceneObject().SetActive(true);
            if (!hideFirst && hide) hide->GetSceneObject().SetActive(false);
        })
        .Append(GroupFade(fadeImage, 0.0f, duration));
    return sequence;
}

engine::Sequence FadeTransition::Uncover(engine::UiGroup& fadeImage) {
    fadeImage.alpha = 1.0f;
    engine::Sequence sequence = engine::tween::NewSequence();
    sequence.Append(GroupFade(fadeImage, 0.0f, ViewManager::TransitionDuration));
    return sequence;
}

engine::Sequence FadeTransition::Open(BaseView* currentView, BaseView& nextView, engine::UiGroup& fadeImage) {
    if (!currentView) return Uncover(fadeImage);
    nextView.GetSceneObject().SetActive(false);
    return FadeThrough(fadeImage, nextView, *currentView, false);
}

engine::Sequence FadeTransition::Close(BaseView& currentView, BaseView* previousView,
                                       engine::UiGroup& fadeImage) {
    // The closing view stays in sight under the clearing overlay.
    if (!previousView) return Uncover(fadeImage);
    // The runner has just activated the previous view; it appears only at the midpoint.
    previousView->GetSceneObject().SetActive(false);
    return FadeThrough(fadeImage, *previousView, currentView, true);
}

}  // namespace Ostrel
