#include "app/PlayMomentReporter.h"

#include "engine/platform/PlayMoments.h"
#include "game/RunEvents.h"

namespace app {

using namespace Ostrel::HyperCasualGame;
using engine::PlayMoment;
using engine::ReportPlayMoment;

PlayMomentReporter::PlayMomentReporter(engine::EventHub& events)
    : started_(events.Subscribe<RunStarted>(
          "PlayMomentReporter", [](const RunStarted&) { ReportPlayMoment(PlayMoment::RunStarted); })),
      failed_(events.Subscribe<RunFailed>("PlayMomentReporter",
                                          [](const RunFailed& failed) {
                                              ReportPlayMoment(PlayMoment::RunFailed);
                                              if (failed.isNewRecord) ReportPlayMoment(PlayMoment::NewBest);
                                          })),
      cleared_(events.Subscribe<RunCleared>(
          "PlayMomentReporter", [](const RunCleared&) { ReportPlayMoment(PlayMoment::RunCleared); })) {}

}  // namespace app
