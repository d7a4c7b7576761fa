/*
 * Forwards two game events to the page's JavaScript: RunCleared passes 1, which arrives as
 * 'clear', and FailureDialogDue passes 0, which arrives as 'failure'.
 */
#include "app/web/RunOutcomeReport.h"

#include <emscripten.h>

#include "game/RunEvents.h"

namespace app::web {

namespace {

// A page that sets no onRunEnded handler is simply not told.
EM_JS(void, ReportRunEnded, (int cleared), {
    if (Module.onRunEnded) Module.onRunEnded(cleared ? 'clear' : 'failure');
});

}  // namespace

RunOutcomeReport::RunOutcomeReport(engine::EventHub& events)
    : onCleared_(events.Subscribe<Ostrel::HyperCasualGame::RunCleared>(
          "RunOutcomeReport", [](const Ostrel::HyperCasualGame::RunCleared&) { ReportRunEnded(1); })),
      onFailed_(events.Subscribe<Ostrel::HyperCasualGame::FailureDialogDue>(
          "RunOutcomeReport", [](const Ostrel::HyperCasualGame::FailureDialogDue&) { ReportRunEnded(0); })) {}

}  // namespace app::web
