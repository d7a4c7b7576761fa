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
    : reset_(events.Subscribe<RunReset>([this](const RunReset&) {
          Change(Run::InPlay, Run::None, [] { ReportPlayMoment(PlayMoment::RunStopped); });
          run_ = Run::None;
      })),
      started_(events.Subscribe<RunStarted>([this](const RunStarted&) {
          run_ = Run::InPlay;
          ReportPlayMoment(PlayMoment::RunStarted);
      })),
      failed_(events.Subscribe<RunFailed>([this](const RunFailed& failed) {
          run_ = Run::None;
          ReportPlayMoment(PlayMoment::RunFailed);
          if (failed.isNewRecord) ReportPlayMoment(PlayMoment::NewBest);
      })),
      cleared_(events.Subscribe<RunCleared>([this](const RunCleared&) {
          run_ = Run::None;
          ReportPlayMoment(PlayMoment::RunCleared);
      })),
      paused_(events.Subscribe<RunPaused>([this](const RunPaused&) {
          Change(Run::InPlay, Run::Paused, [] { ReportPlayMoment(PlayMoment::RunStopped); });
      })),
      resumed_(events.Subscribe<RunResumed>([this](const RunResumed&) {
          Change(Run::Paused, Run::InPlay, [] { ReportPlayMoment(PlayMoment::RunResumed); });
      })) {}

}  // namespace app
