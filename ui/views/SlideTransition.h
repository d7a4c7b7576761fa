// SlideTransition: the new view comes in from the right, the old one leaves to the left
// (and the other way round when closing). The overlay is not touched.
#pragma once

#include "ui/views/TransitionBase.h"

namespace Ostrel {

class SlideTransition : public TransitionBase {
public:
    engine::Sequence Open(BaseView* currentView, BaseView& nextView, engine::UiGroup& fadeImage) override;
    engine::Sequence Close(BaseView& currentView, BaseView* previousView,
                           engine::UiGroup& fadeImage) override;
};

}  // namespace Ostrel
