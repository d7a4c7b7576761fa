// FadeTransition: the views swap behind the full-screen overlay while it is opaque.
#pragma once

#include "ui/views/TransitionBase.h"

namespace Ostrel {

class FadeTransition : public TransitionBase {
public:
    engine::Sequence Open(BaseView* currentView, BaseView& nextView, engine::UiGroup& fadeImage) override;
    engine::Sequence Close(BaseView& currentView, BaseView* previousView,
                           engine::UiGroup& fadeImage) override;

private:
    // The overlay darkens, `shown` appears and `hidden` goes while it is opaque (opening
    // shows first, closing hides first), and it clears again.
    static engine::Sequence FadeThrough(engine::UiGroup& fadeImage, BaseView& shown, BaseView& hidden,
                                        bool hideFirst);
    // The overlay clears over the view already in place.
    static engine::Sequence Uncover(engine::UiGroup& fadeImage);
};

}  // namespace Ostrel
