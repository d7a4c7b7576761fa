// TransitionBase: what a change of the top view looks like on screen.
//
// The transition runner (ViewTransition) asks a transition for the animation of one
// opening or closing and plays it. Open and Close make their immediate settings at once
// (opacity, activation, positions, scales) and return the sequence that animates the
// rest, which the runner plays from the start of its own; the base class returns none.
// Transitions hold no state: the accessors make a new one per call.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/uikit/UiGroup.h"

namespace Ostrel {

class BaseView;

class TransitionBase {
public:
    virtual ~TransitionBase() = default;

    static std::unique_ptr<TransitionBase> Fade();
    static std::unique_ptr<TransitionBase> Zoom();
    static std::unique_ptr<TransitionBase> Slide();

    // Opens `nextView` over `currentView` (none on an empty stack); `fadeImage` is the
    // full-screen overlay above the views.
    virtual engine::Sequence Open(BaseView* currentView, BaseView& nextView, engine::UiGroup& fadeImage);
    // Closes `currentView` back to `previousView` (none when it is the last view).
    virtual engine::Sequence Close(BaseView& currentView, BaseView* previousView, engine::UiGroup& fadeImage);

protected:
    TransitionBase() = default;

    const engine::Vec3 smallScale{0.8f, 0.8f, 0.8f};
    const engine::Vec3 largeScale{1.2f, 1.2f, 1.2f};
    const engine::Vec3 hidePositionOffset{60.0f, 0.0f, 0.0f};
};

}  // namespace Ostrel
