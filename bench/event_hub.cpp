// event_hub: what publishing a run event costs, against calling the same handlers directly.
//
// A hub with a dozen event types in use; the one published has four subscribers, each
// owned by a scene component, as the run presenter, the trace, the autopilot and the
// sound cues hear a score. Timed in batches of 10,000 publishes. Figures:
//   event_hub.publish_ns_4_subscribers        one publish to four subscribers
//   event_hub.publish_ratio_vs_direct_calls   the same over four std::function calls made
//                                             in a loop (target <= 3: an index, a life check)
//   event_hub.allocations_per_publish         in steady state (target 0)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <limits>
#include <vector>

#include "AllocationCounter.h"
#include "RunCases.h"
#include "engine/core/Engine.h"
#include "engine/core/EventHub.h"

namespace {

struct Scored {
    int score;
};
template <int N>
struct Other {};

constexpr int Batch = 10'000;
enum Case { Hub, Direct, CaseCount };
double bestMeanSeconds[CaseCount];

class Listener : public engine::Component {};

template <int... N>
void SubscribeOthers(engine::EventHub& hub, std::vector<engine::Subscription>& kept,
                     std::integer_sequence<int, N...>) {
    (kept.push_back(hub.Subscribe<Other<N>>("bench", [](const Other<N>&) {})), ...);
}

struct World {
    engine::Engine engine;
    engine::EventHub& hub = engine.Service<engine::EventHub>();
    std::vector<engine::Subscription> kept;
    std::vector<std::function<void(const Scored&)>> direct;
    long sum = 0;

    World() {
        SubscribeOthers(hub, kept, std::make_integer_sequence<int, 12>{});
        for (int i = 0; i < 4; ++i) {
            auto& owner = engine.GetScene().CreateObject("Listener").AddComponent<Listener>();
            auto handler = [this, i](const Scored& e) { sum += e.score + i; };
            kept.push_back(hub.Subscribe<Scored>("bench", owner, handler));
            direct.push_back(handler);
        }
    }
};

void Publish(benchmark::State& state) {
    const auto which = static_cast<Case>(state.range(0));
    World world;
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < Batch; ++i) {
            const Scored event{i};
            if (which == Hub) {
                world.hub.Publish(event);
            } else {
                for (const auto& handler : world.direct) handler(event);
            }
        }
        benchmark::DoNotOptimize(world.sum);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds / Batch;
    }
    double& best = bestMeanSeconds[which];
    best = std::min(best, total / static_cast<double>(state.iterations()));
}
BENCHMARK(Publish)->Arg(Hub)->Arg(Direct)->UseManualTime()->Repetitions(3)->Unit(benchmark::kMicrosecond);

long MostAllocationsPerPublish() {
    World world;
    world.hub.Publish(Scored{0});
    return bench::MostAllocationsPerCall(10'000, [&] { world.hub.Publish(Scored{1}); });
}

}  // namespace

int main(int argc, char** argv) {
    std::fill(std::begin(bestMeanSeconds), std::end(bestMeanSeconds), std::numeric_limits<double>::max());
    if (!bench::RunCases(argc, argv)) return 1;
    std::printf("event_hub.publish_ns_4_subscribers: %.1f\n", bestMeanSeconds[Hub] * 1e9);
    std::printf("event_hub.publish_ratio_vs_direct_calls: %.2f\n",
                bestMeanSeconds[Hub] / bestMeanSeconds[Direct]);
    std::printf("event_hub.allocations_per_publish: %ld\n", MostAllocationsPerPublish());
}
