// PlayMomentReporter: tells the host's surroundings the run's moments (engine/platform/
// PlayMoments.h) as the run and its pause publish them on the engine's event hub.
//
// A run in play stops once: it fails, it is cleared, or it is paused or left for the title
// (stopped). Only a paused run resumes; one left for the title from its pause has stopped
// already.
#pragma once

#include "engine/core/EventHub.h"

namespace app {

class PlayMomentReporter {
public:
    explicit PlayMomentReporter(engine::EventHub& events);

private:
    enum class Run { None, InPlay, Paused };

    // Runs `report` when the run is `from`, and makes it `to`.
    template <class Report>
    void Change(Run from, Run to, Report report);

    Run run_ = Run::None;
    engine::Subscription reset_;
    engine::Subscription started_;
    engine::Subscription failed_;
    engine::Subscription cleared_;
    engine::Subscription paused_;
    engine::Subscription resumed_;
};

}  // namespace app
