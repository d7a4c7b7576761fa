// ViewTransition: the opening and closing sequences around a transition's own animation.
#include "ui/views/ViewTransition.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "ui/views/BaseView.h"

namespace Ostrel {

// Plays a change of screens as one tween sequence, built the same way for opening and closing.
// Each method first clears the departing view's active flag, switches the arriving view's object
// on and blocks input through the overlay. The sequence then runs the start hook at time zero, the
// transition's own animation beside it, and a completion that hands control back. Both methods
// share the overlay, so a transition begun while another still runs would have its input block
// lifted when the earlier one ends.
void ViewTransition::OnCreated() {
    if (fadeImage) fadeImage->alpha = 1.0f;
}

void ViewTransition::OpenStart(BaseView* currentView, BaseView* nextView,
                               std::unique_ptr<TransitionBase> transition, Callback completion) {
    if (!transition) transition = TransitionBase::Fade();
    if (currentView) currentView->IsActiveView = false;
    if (nextView) nextView->GetSceneObject().SetActive(true);
    fadeImage->blocksRaycasts = true;
    ++started;

    engine::Ref<BaseView> current = currentView;
    engine::Ref<BaseView> next = nextView;
    engine::Ref<engine::UiGroup> overlay = fadeImage;
    engine::Sequence sequence = engine::tween::NewSequence();
    // The interval and the animation both begin at zero, so they overlap instead of adding up: a
    // 0.3 second animation takes 0.3 in all, and with no animation the sequence takes 0.1.
    sequence.AppendInterval(MinimumSeconds).InsertCallback(0.0f, [next] {
        if (next) next->CallHook("OnStartOpen", &BaseView::OnStartOpen);
    });
    if (nextView) {
        // `transition` is destroyed when this method returns, before the sequence has played, so
        // the sequence it hands back must not refer to it. An empty sequence is skipped.
        if (engine::Sequence open = transition->Open(currentView, *nextView, *fadeImage))
            sequence.Insert(0.0f, open);
    }
    sequence.OnComplete([current, next, overlay, completion = std::move(completion)] {
        // Input is released before the completion runs, so a transition begun inside the
        // completion can block it again and keep it blocked.
        if (overlay) overlay->blocksRaycasts = false;
        if (current) current->GetSceneObject().SetActive(false);
        if (completion) engine::InvokeCallback({"view transition completion"}, completion);
        if (!next) return;
        next->IsActiveView = true;
        next->CallHook("OnFinishOpen", &BaseView::OnFinishOpen);
    });
    if (nextView) sequence.BindTo(nextView->GetSceneObject());
    sequence.UseFrameTime();  // a change of screens goes on while game time is held
}

void ViewTransition::CloseStart(BaseView* currentView, BaseView* previousView,
                                std::unique_ptr<TransitionBase> transition, Callback completion) {
    if (!transition) transition = TransitionBase::Fade();
    if (currentView) currentView->IsActiveView = false;
    if (previousView) previousView->GetSceneObject().SetActive(true);
    fadeImage->blocksRaycasts = true;
    fadeImage->GetSceneObject().SetActive(true);
    ++started;

    engine::Ref<ViewTransition> self = *this;
    engine::Ref<BaseView> current = currentView;
    engine::Ref<BaseView> previous = previousView;
    engine::Ref<engine::UiGroup> overlay = fadeImage;
    engine::Sequence sequence = engine::tween::NewSequence();
    sequence.AppendInterval(MinimumSeconds).InsertCallback(0.0f, [current] {
        if (current) current->CallHook("OnStartClose", &BaseView::OnStartClose);
    });
    if (currentView) {
        if (engine::Sequence close = transition->Close(*currentView, previousView, *fadeImage))
            sequence.Insert(0.0f, close);
    }
    sequence.OnComplete([self, current, previous, overlay, completion = std::move(completion)] {
        // The caller's completion destroys the closing view; its memory stays until the
        // end of the frame, so its last hook still reaches it.
        BaseView* closing = current.Get();
        // Read just before the completion, so that only starts made inside it count: if this is 4
        // and the callback pushes a view, the counter becomes 5 and the overlay stays blocked.
        const unsigned startedBefore = self ? self->started : 0;
        if (completion) engine::InvokeCallback({"view transition completion"}, completion);
        // A transition that the completion started (a push from a pop's onFinish) keeps
        // the overlay for itself.
        const bool another = self && self->started != startedBefore;
        if (overlay && !another) overlay->blocksRaycasts = false;
        if (previous) previous->IsActiveView = true;
        if (closing) closing->CallHook("OnFinishClose", &BaseView::OnFinishClose);
    });
    // With no closing view there is nothing to bind to or animate, and the completion follows the
    // minimum interval.
    if (currentView) sequence.BindTo(currentView->GetSceneObject());
    sequence.UseFrameTime();
}

}  // namespace Ostrel
