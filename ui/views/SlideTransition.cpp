// SlideTransition: both views move by the width of the view at the same time.
#include "ui/views/SlideTransition.h"

#include "engine/tween/Tweens.h"
#include "engine/uikit/UiRect.h"
#include "ui/views/ViewManager.h"

namespace Ostrel {

namespace {

float WidthOf(const BaseView& view) {
    const auto* rect = view.GetSceneObject().GetComponent<engine::UiRect>();
    return rect ? rect->Size().x : 0.0f;
}

// Puts the view at local (x, 0, 0), scale 1, and tweens its local x to `toX`.
engine::Tween SlideFrom(BaseView& view, float x, float toX, float duration) {
    engine::Transform* transform = &view.GetTransform();
    transform->SetLocalScale(engine::Vec3(1.0f));
    transform->SetLocalPosition({x, 0.0f, 0.0f});
    return engine::tween::To([transform] { return transform->LocalPosition().x; },
                             [transform](float value) {
                                 engine::Vec3 position = transform->LocalPosition();
                                 position.x = value;
                                 transform->SetLocalPosition(position);
                             },
                             toX, duration)
        .BindTo(view.GetSceneObject());
}

}  // namespace

engine::Sequence SlideTransition::Open(BaseView* currentView, BaseView& nextView, engine::UiGroup&) {
    const float duration = ViewManager::TransitionDuration;
    // Onto an empty stack the new view comes in by its own width (it fills the wrapper).
    const float width = WidthOf(currentView ? *currentView : nextView);
    engine::Sequence sequence = engine::tween::NewSequence();
    sequence.Append(SlideFrom(nextView, width, 0.0f, duration));
    if (currentView) sequence.Join(SlideFrom(*currentView, 0.0f, -width, duration));
    return sequence;
}

engine::Sequence SlideTransition::Close(BaseView& currentView, BaseView* previousView, engine::UiGroup&) {
    const float duration = ViewManager::TransitionDuration;
    const float width = WidthOf(currentView);
    engine::Sequence sequence = engine::tween::NewSequence();
    sequence.Append(SlideFrom(currentView, 0.0f, width, duration));
    if (previousView) sequence.Join(SlideFrom(*previousView, -width, 0.0f, duration));
    return sequence;
}

}  // namespace Ostrel
