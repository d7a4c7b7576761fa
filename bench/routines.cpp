// routines: what pending deferred calls cost a frame that none of them is due in.
//
// One frame of an otherwise empty game, first with no deferred call pending, then with
// 100,000 pending CallWaitForSeconds calls that are far from due. Figure:
//   routines.frame_cost_ratio_100k_pending  best mean frame with 100,000 pending / with
//                                           none (target <= 2: waits not due cost nothing)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

#include "engine/core/Engine.h"
#include "shell/CoroutineCommon.h"

namespace {

constexpr float Frame = 1 / 60.0f;
double bestMeanSeconds[2] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};

void FrameWithPendingCalls(benchmark::State& state) {
    engine::Engine engine;
    Ostrel::CoroutineCommon::Instance();
    const auto pending = static_cast<int>(state.range(0));
    for (int i = 0; i < pending; ++i) Ostrel::CoroutineCommon::CallWaitForSeconds(1e9f, [] {});
    for (int i = 0; i < 10; ++i) engine.Step(Frame);
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.Step(Frame);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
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
