// ZoomTransition: scales only; the overlay is cleared so that both views stay in sight.
#include "ui/views/ZoomTransition.h"

#include "engine/tween/Tweens.h"
#include "ui/views/ViewManager.h"

namespace Ostrel {

// Start scales and overlay opacity are set at once, and the returned sequence holds a single scale
// tween, so one view moves while the other rests at scale 1. Opening animates the new view,
// closing the one on top, each over one TransitionDuration.
engine::Sequence ZoomTransition::Open(BaseView* currentView, BaseView& nextView, engine::UiGroup& fadeImage) {
    if (currentView) currentView->GetTransform().SetLocalScale(engine::Vec3(1.0f));
    nextView.GetTransform().SetLocalScale(largeScale);
    fadeImage.alpha = 0.0f;
    engine::Sequence sequence = engine::tween::NewSequence();
    sequence.Append(
        engine::tween::Scale(nextView.GetTransform(), engine::Vec3(1.0f), ViewManager::TransitionDuration));
    return sequence;
}

engine::Sequence ZoomTransition::Close(BaseView& currentView, BaseView* previousView,
                                       engine::UiGroup& fadeImage) {
    currentView.GetTransform().SetLocalScale(engine::Vec3(1.0f));
    if (previousView) previousView->GetTransform().SetLocalScale(engine::Vec3(1.0f));
    fadeImage.alpha = 0.0f;
    engine::Sequence sequence = engine::tween::NewSequence();
    // The view ends at 1.2 and is not scaled back, since a pop destroys it afterwards.
    sequence.Append(
        engine::tween::Scale(currentView.GetTransform(), largeScale, ViewManager::TransitionDuration));
    return sequence;
}

}  // namespace Ostrel
