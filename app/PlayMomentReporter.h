// PlayMomentReporter: tells the host's surroundings the run's moments (engine/platform/
// PlayMoments.h) as the run publishes them on the engine's event hub.
#pragma once

#include "engine/core/EventHub.h"

namespace app {

class PlayMomentReporter {
public:
    explicit PlayMomentReporter(engine::EventHub& events);

private:
    engine::Subscription started_;
    engine::Subscription failed_;
    engine::Subscription cleared_;
};

}  // namespace app
