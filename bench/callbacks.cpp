// callbacks: what the fault boundary and the service table cost a frame.
//
// A frame of 10,000 components that each run OnFixedTick and OnFrame (one fixed tick a
// frame), beside every engine service, timed in batches of 100 frames; the same calls made
// straight and through InvokeCallback, timed in batches of 10,000. Figures:
//   callbacks.frame_us_10k_components    one such frame, in microseconds
//   callbacks.allocations_per_frame      the most one steady frame allocated (target 0)
//   callbacks.boundary_ns_per_call       what the boundary adds to one hook call, in
//                                        nanoseconds (target <= 1)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <vector>

#include "AllocationCounter.h"
#include "RunCases.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/FaultBoundary.h"
#include "engine/input/InputSystem.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/WebViewSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/WallClockTimer.h"
#include "engine/tween/TweenRunner.h"
#include "engine/uikit/UiSystem.h"

namespace {

constexpr int Count = 10'000;
// One fixed tick (0.02 s) in every frame.
constexpr float Frame = 0.02f;

class Busy final : public engine::Component {
public:
    void OnFixedTick(float) override { ++ticks; }
    void OnFrame(float) override { ++frames; }
    int ticks = 0;
    int frames = 0;
};

double bestFrameSeconds = std::numeric_limits<double>::max();
long mostAllocations = 0;
double bestStraight = std::numeric_limits<double>::max();
double bestGuarded = std::numeric_limits<double>::max();

void FrameOfBusyComponents(benchmark::State& state) {
    engine::Engine engine;
    engine.Service<engine::PhysicsWorld>();
    engine.Service<engine::InputSystem>();
    engine.Service<engine::UiSystem>();
    engine.Service<engine::HttpClient>();
    engine.Service<engine::WallClockTimer>();
    engine.Service<engine::WebViewSystem>();
    engine.Service<engine::RoutineScheduler>();
    engine.Service<engine::TweenRunner>();
    engine.Service<engine::CameraSystem>();
    engine.Service<engine::RenderWorld>();
    for (int i = 0; i < Count; ++i) engine.GetScene().CreateObject("Busy").AddComponent<Busy>();
    for (int i = 0; i < 10; ++i) engine.Step(Frame);
    mostAllocations = std::max(mostAllocations, bench::MostAllocationsPerCall(100, [&] { engine.Step(Frame); }));

    constexpr int Batch = 100;
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < Batch; ++i) engine.Step(Frame);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds / Batch;
    }
    bestFrameSeconds = std::min(bestFrameSeconds, total / static_cast<double>(state.iterations()));
}
BENCHMARK(FrameOfBusyComponents)->UseManualTime()->Repetitions(3)->Unit(benchmark::kMicrosecond);

// The hooks as the scene calls them: through a pointer to the base, one after another.
void Hooks(benchmark::State& state) {
    const bool guarded = state.range(0) != 0;
    engine::Engine engine;
    std::vector<engine::Component*> components;
    for (int i = 0; i < Count; ++i) components.push_back(&engine.GetScene().CreateObject("Busy").AddComponent<Busy>());
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (guarded) {
            for (engine::Component* c : components) engine::InvokeCallback({"OnFrame", c}, [&] { c->OnFrame(Frame); });
        } else {
            for (engine::Component* c : components) c->OnFrame(Frame);
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    double& best = guarded ? bestGuarded : bestStraight;
    best = std::min(best, total / static_cast<double>(state.iterations()));
}
BENCHMARK(Hooks)->Arg(0)->Arg(1)->UseManualTime()->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!bench::RunCases(argc, argv)) return 1;
    std::printf("callbacks.frame_us_10k_components: %.1f\n", bestFrameSeconds * 1e6);
    std::printf("callbacks.allocations_per_frame: %ld\n", mostAllocations);
    std::printf("callbacks.boundary_ns_per_call: %.2f\n", (bestGuarded - bestStraight) / Count * 1e9);
}
