/*
 * Follows the run through three states, None, InPlay and Paused, and reports a play moment as the
 * hub's events move it along. Start, failure and clearing report from whatever state they find;
 * reset, pause and resume go through Change, which drops an event that does not fit the state. The
 * handlers hold this object's address, so it must stay in place while subscribed.
 */
#include "app/PlayMomentReporter.h"

#include "engine/platform/PlayMoments.h"
#include "game/RunEvents.h"
#include "presentation/GamePause.h"

namespace app {

using namespace Ostrel::HyperCasualGame;
using engine::PlayMoment;
using engine::ReportPlayMoment;

template <class Report>
void PlayMomentReporter::Change(Run from, Run to, Report report) {
    if (run_ != from) return;
    run_ = to;
    report();
}

PlayMomentReporter::PlayMomentReporter(engine::EventHub& events)
    : reset_(events.Subscribe<RunReset>("PlayMomentReporter", [this](const RunReset&) {
          Change(Run::InPlay, Run::None, [] { ReportPlayMoment(PlayMoment::RunStopped); });
          // Change leaves a paused run as it is; without this line a later RunResumed would report
          // a run that is gone.
          run_ = Run::None;
      })),
      started_(events.Subscribe<RunStarted>("PlayMomentReporter", [this](const RunStarted&) {
          run_ = Run::InPlay;
          ReportPlayMoment(PlayMoment::RunStarted);
      })),
      failed_(events.Subscribe<RunFailed>("PlayMomentReporter", [this](const RunFailed& failed) {
          run_ = Run::None;
          ReportPlayMoment(PlayMoment::RunFailed);
          // The new best follows the failure it belongs to.
          if (failed.isNewRecord) ReportPlayMoment(PlayMoment::NewBest);
      })),
      cleared_(events.Subscribe<RunCleared>("PlayMomentReporter", [this](const RunCleared&) {
          run_ = Run::None;
          ReportPlayMoment(PlayMoment::RunCleared);
      })),
      paused_(events.Subscribe<RunPaused>("PlayMomentReporter", [this](const RunPaused&) {
          Change(Run::InPlay, Run::Paused, [] { ReportPlayMoment(PlayMoment::RunStopped); });
      })),
      resumed_(events.Subscribe<RunResumed>("PlayMomentReporter", [this](const RunResumed&) {
          Change(Run::Paused, Run::InPlay, [] { ReportPlayMoment(PlayMoment::RunResumed); });
      })) {}

}  // namespace app
