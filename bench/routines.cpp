// routines: what pending waits cost a frame that none of them is due in.
//
// One frame of an otherwise idle game, timed in batches of 1,000 frames, in four cases:
// nothing pending; 100,000 pending CallWaitForSeconds calls (all on one host); 100,000
// scene objects with no routine; the same objects each running one routine in a wait far
// from due. Figures:
//   routines.frame_cost_ratio_100k_pending  100,000 waits on one host / none pending
//                                           (target <= 2)
//   routines.frame_cost_ratio_100k_owners   100,000 waits on 100,000 objects / the same
//                                           objects with none pending (target <= 2: no
//                                           per-owner visit)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

#include "RunCases.h"
#include "engine/core/Engine.h"
#include "engine/routine/RoutineScheduler.h"
#include "shell/CoroutineCommon.h"

namespace {

constexpr float Frame = 1 / 60.0f;
constexpr int Count = 100'000;
constexpr float FarFromDue = 1e9f;

enum Case { Empty, PendingOnOneHost, IdleObjects, PendingOnObjects, CaseCount };
double bestMeanSeconds[CaseCount];

engine::Routine WaitLong() { co_await engine::WaitSeconds{FarFromDue}; }

void FrameWithPendingWaits(benchmark::State& state) {
    const auto which = static_cast<Case>(state.range(0));
    engine::Engine engine;
    // A game always has the runner and the scheduler; only the waits and objects differ.
    Ostrel::CoroutineCommon::Instance();
    engine.Service<engine::RoutineScheduler>();
    if (which == PendingOnOneHost)
        for (int i = 0; i < Count; ++i) Ostrel::CoroutineCommon::CallWaitForSeconds(FarFromDue, [] {});
    if (which == IdleObjects || which == PendingOnObjects) {
        for (int i = 0; i < Count; ++i) {
            engine::SceneObject& object = engine.GetScene().CreateObject("Owner");
            if (which == PendingOnObjects) engine::StartRoutine(object, WaitLong());
        }
    }
    for (int i = 0; i < 10; ++i) engine.Step(Frame);
    // A frame of an idle game is as short as a clock read: time a batch of them.
    constexpr int Batch = 1000;
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < Batch; ++i) engine.Step(Frame);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);  // the table shows a batch
        total += seconds / Batch;
    }
    double& best = bestMeanSeconds[which];
    best = std::min(best, total / static_cast<double>(state.iterations()));
}
BENCHMARK(FrameWithPendingWaits)
    ->Arg(Empty)
    ->Arg(PendingOnOneHost)
    ->Arg(IdleObjects)
    ->Arg(PendingOnObjects)
    ->UseManualTime()
    ->Repetitions(3)
    ->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
    std::fill(std::begin(bestMeanSeconds), std::end(bestMeanSeconds), std::numeric_limits<double>::max());
    if (!bench::RunCases(argc, argv)) return 1;
    std::printf("routines.frame_cost_ratio_100k_pending: %.2f\n", bestMeanSeconds[PendingOnOneHost] / bestMeanSeconds[Empty]);
    std::printf("routines.frame_cost_ratio_100k_owners: %.2f\n",
                bestMeanSeconds[PendingOnObjects] / bestMeanSeconds[IdleObjects]);
}
