// ViewTransition: plays the transition of one opening or closing of a view.
//
// It sits on the view stack's object and owns the full-screen overlay `fadeImage`, whose
// opacity is the fade and whose input blocking shields the views for the whole
// transition. It calls the views' hooks at the right moments and ties each animation to
// the life of the view it brings: if that view dies first, the animation and its
// completion die with it. It keeps no state between transitions and does not guard
// against overlapping ones (the view stack's busy flag does).
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/uikit/UiGroup.h"
#include "ui/views/TransitionBase.h"

namespace Ostrel {

class BaseView;

class ViewTransition : public engine::Component {
public:
    using Callback = std::function<void()>;

    // The overlay above the views; set on the scene object.
    engine::Ref<engine::UiGroup> fadeImage;

    // Opens `nextView` over `currentView` (none on an empty stack). A null transition
    // means fade. `completion` runs once at the end, before nextView's OnFinishOpen.
    void OpenStart(BaseView* currentView, BaseView* nextView, std::unique_ptr<TransitionBase> transition,
                   Callback completion);
    // Closes `currentView` back to `previousView` (none when it is the last view).
    // `completion` runs once at the end, before currentView's OnFinishClose.
    void CloseStart(BaseView* currentView, BaseView* previousView, std::unique_ptr<TransitionBase> transition,
                    Callback completion);

    // The screen starts covered; the first view's fade uncovers it.
    void OnCreated() override;

private:
    // Every transition lasts at least this long, however short its tweens.
    static constexpr float MinimumSeconds = 0.1f;

    // Transitions started so far, so that a completion sees whether it started another.
    unsigned started = 0;
};

}  // namespace Ostrel
