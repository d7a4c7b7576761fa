// RunOutcomeReport: tells the page each time a run ends, as Module.onRunEnded('clear' or
// 'failure'), when the result is due on screen, so a page may add its own card after it.
#pragma once

#include "engine/core/EventHub.h"

namespace app::web {

class RunOutcomeReport {
public:
    explicit RunOutcomeReport(engine::EventHub& events);

private:
    engine::Subscription onCleared_;
    engine::Subscription onFailed_;
};

}  // namespace app::web
