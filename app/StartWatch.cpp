/*
 * Remembers the first sight of an active view, so later calls pass without looking again; until
 * then, a time of 10 or more fails.
 */
#include "app/StartWatch.h"

#include <cstdio>

#include "ui/views/ViewManager.h"

namespace app {

bool StartWatch::Check(double time) {
    if (opened_) return true;
    auto* view = Ostrel::ViewManager::CurrentView();
    opened_ = view && view->IsActiveView;
    if (opened_ || time < LimitSeconds) return true;
    std::fprintf(stderr, "phase-runner: no screen opened within %.0f s of game time (see the errors above)\n",
                 LimitSeconds);
    return false;
}

}  // namespace app
