// physics: the cost of a fixed tick among many static triggers, and what it allocates.
//
// A kinematic actor box slides along a straight course of trigger boxes (one every two
// units), passing in and out of them; after ten boxes it jumps back to the start, so the
// contacts it meets are the same whatever the course's length. Figures:
//   physics.tick_cost_ratio_10k_triggers  mean tick with 10,000 boxes / with 10 (target <= 3:
//                                         the broad phase must not visit every box)
//   physics.tick_allocations_steady       heap allocations per tick once warm (target 0)
//   physics.lay_ms_10k_triggers           milliseconds from adding 10,000 trigger boxes to
//                                         the end of the ticks that settle them (a course reset)
//   physics.tick_us_10k_one_static_moving mean tick in microseconds with 10,000 boxes, one of
//                                         which moves every tick, so that every box's placement
//                                         is checked (no target: the worst case of that check)
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

#include "AllocationCounter.h"
#include "RunCases.h"

namespace {

constexpr float Tick = 0.02f;
constexpr float Spacing = 2.0f;
constexpr float Lap = 10 * Spacing;

class Slider : public engine::Component {
public:
    void OnFixedTick(float) override {
        engine::Transform& t = GetTransform();
        engine::Vec3 p = t.Position() + engine::Vec3(0, 0, 0.1f);
        if (p.z > Lap) p.z = -1.0f;
        t.SetPosition(p);
    }
};

// Moves a static box back and forth by a little each fixed tick.
class Shaker : public engine::Component {
public:
    void OnFixedTick(float) override {
        engine::Transform& t = GetTransform();
        t.SetPosition(t.Position() + engine::Vec3(sign_ * 0.01f, 0, 0));
        sign_ = -sign_;
    }

private:
    float sign_ = 1.0f;
};

struct Course {
    engine::Engine engine;

    explicit Course(int boxes, int settlingTicks = 400) {
        engine::Scene& scene = engine.GetScene();
        for (int i = 0; i < boxes; ++i) {
            engine::SceneObject& zone = scene.CreateObject("zone");
            zone.GetTransform().SetPosition(engine::Vec3(0, 0, static_cast<float>(i) * Spacing));
            zone.AddComponent<engine::BoxCollider>().SetTrigger(true);
        }
        engine::SceneObject& actor = scene.CreateObject("actor");
        actor.GetTransform().SetPosition(engine::Vec3(0, 0, -1));
        actor.AddComponent<engine::BoxCollider>(engine::Vec3(0.8f));
        actor.AddComponent<engine::Rigidbody>().SetKinematic(true);
        actor.AddComponent<Slider>();
        // Past the first steps the statics have settled into the broad phase's static tree.
        for (int i = 0; i < settlingTicks; ++i) engine.Step(Tick);
    }
};

double meanSeconds[2] = {0.0, 0.0};

void TickAmongTriggers(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)));
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        course.engine.Step(Tick);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    meanSeconds[state.range(0) > 10 ? 1 : 0] = total / static_cast<double>(state.iterations());
}
BENCHMARK(TickAmongTriggers)->Arg(10)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

long SteadyTickAllocations() {
    Course course(1000);
    constexpr int Counted = 400;  // two laps, with enters and exits
    const long before = bench::Allocations();
    for (int i = 0; i < Counted; ++i) course.engine.Step(Tick);
    return (bench::Allocations() - before) / Counted;
}

double OneStaticMovingTickMicroseconds() {
    Course course(10000);
    engine::SceneObject* zone = course.engine.GetScene().FindObject("zone");
    zone->AddComponent<Shaker>();
    constexpr int Counted = 2000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Counted; ++i) course.engine.Step(Tick);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / Counted;
}

double LayMilliseconds() {
    const auto start = std::chrono::steady_clock::now();
    Course course(10000, 4);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (!bench::RunCases(argc, argv)) return 1;
    if (meanSeconds[0] > 0.0 && meanSeconds[1] > 0.0)
        std::printf("physics.tick_cost_ratio_10k_triggers: %.2f\n", meanSeconds[1] / meanSeconds[0]);
    std::printf("physics.tick_allocations_steady: %ld\n", SteadyTickAllocations());
    std::printf("physics.lay_ms_10k_triggers: %.1f\n", LayMilliseconds());
    std::printf("physics.tick_us_10k_one_static_moving: %.1f\n", OneStaticMovingTickMicroseconds());
    return 0;
}
