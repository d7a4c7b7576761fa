// routines: what pending deferred calls cost a frame that none of them is due in.
//
// One frame of an otherwise empty game, first with no deferred call pending, then with
// 100,000 pending CallWaitForSeconds calls that are far from due; the table shows
// batches of 1,000 frames. Figure:
//   routines.frame_cost_ratio_100k_pending  best mean frame with 100,000 pending / with
//                                           none (target <= 2: waits not due cost nothing)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/routine/RoutineScheduler.h"
#include "shell/CoroutineCommon.h"

namespace {

constexpr float Frame = 1 / 60.0f;
double bestMeanSeconds[2] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};

void FrameWithPendingCalls(benchmark::State& state) {
    engine::Engine engine;
    // A game always has the runner and the scheduler; only the pending calls differ.
    Ostrel::CoroutineCommon::Instance();
    engine.Service<engine::RoutineScheduler>();
    const auto pending = static_cast<int>(state.range(0));
    for (int i = 0; i < pending; ++i) Ostrel::CoroutineCommon::CallWaitForSeconds(1e9f, [] {});
    for (int i = 0; i < 10; ++i) engine.Step(Frame);
    // A frame of an empty game is as short as a clock read: time a batch of them.
    constexpr int Batch = 1000;
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < Batch; ++i) engine.Step(Frame);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);  // the table shows a batch
        total += seconds / Batch;
    }
    double& best = bestMeanSeconds[pending > 0 ? 1 : 0];
    best = std::min(best, total / static_cast<double>(state.iterations()));
}
BENCHMARK(FrameWithPendingCalls)->Arg(0)->Arg(100'000)->UseManualTime()->Repetitions(3)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("routines.frame_cost_ratio_100k_pending: %.2f\n", bestMeanSeconds[1] / bestMeanSeconds[0]);
}
