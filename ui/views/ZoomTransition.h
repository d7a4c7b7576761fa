// ZoomTransition: the new view shrinks into place from 1.2; a closing view grows away.
#pragma once

#include "ui/views/TransitionBase.h"

namespace Ostrel {

class ZoomTransition : public TransitionBase {
public:
    engine::Sequence Open(BaseView* currentView, BaseView& nextView, engine::UiGroup& fadeImage) override;
    engine::Sequence Close(BaseView& currentView, BaseView* previousView,
                           engine::UiGroup& fadeImage) override;
};

}  // namespace Ostrel
