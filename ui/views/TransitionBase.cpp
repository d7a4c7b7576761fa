// TransitionBase: the accessors of the built-in transitions.
#include "ui/views/TransitionBase.h"

#include "ui/views/FadeTransition.h"
#include "ui/views/SlideTransition.h"
#include "ui/views/ZoomTransition.h"

namespace Ostrel {

// Maps each built-in look to its class behind the base type, so callers need none of the concrete
// headers, and gives the base a version of both operations that animates nothing.
std::unique_ptr<TransitionBase> TransitionBase::Fade() { return std::make_unique<FadeTransition>(); }
std::unique_ptr<TransitionBase> TransitionBase::Zoom() { return std::make_unique<ZoomTransition>(); }
std::unique_ptr<TransitionBase> TransitionBase::Slide() { return std::make_unique<SlideTransition>(); }

// The empty sequence tests false, so ViewTransition inserts nothing and plays just its minimum
// interval and hooks.
engine::Sequence TransitionBase::Open(BaseView*, BaseView&, engine::UiGroup&) { return {}; }
engine::Sequence TransitionBase::Close(BaseView&, BaseView*, engine::UiGroup&) { return {}; }

}  // namespace Ostrel
