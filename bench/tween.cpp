// tween: advancing 10,000 running float tweens by one frame, against tweeny and against
// a plain loop over arrays, and what a steady frame allocates.
//
// All three ease the same 10,000 values with quadratic-out and write them to the same
// kind of destination, a float each. Then what the game's dialogs and displays run:
// 10,000 scale tweens on transforms against a plain loop that writes the same eased
// scales to the same transforms. Figures:
//   tween.update_ratio_vs_tweeny_10k       ours / tweeny, best means (target <= 1.0)
//   tween.update_ratio_vs_plain_loop_10k   ours / the plain loop (the floor; target <= 3)
//   tween.update_ratio_vs_plain_loop_10k_transforms
//                                          10,000 scale tweens / the plain loop over the
//                                          same transforms (target <= 3)
//   tween.allocations_per_frame_steady     heap allocations per whole engine frame with
//                                          10,000 running tweens and 100 sequences, once
//                                          warm (target 0)
//   tween.allocations_per_frame_churn      heap allocations per whole engine frame in
//                                          frames that each start one of the game's
//                                          sequences over a running one, once warm
//                                          (target 0)
#include <benchmark/benchmark.h>

#include <cstdint>  // tweeny's header uses the fixed-width types without including it
#include <tweeny/tweeny.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

#include "AllocationCounter.h"
#include "RunCases.h"

namespace {

constexpr int Count = 10'000;
constexpr float Frame = 1 / 60.0f;
// Long enough that no tween ends while it is measured.
constexpr float DurationSeconds = 1e6f;
constexpr std::uint32_t DurationMs = 1'000'000'000u;

enum Contender { Ours, Tweeny, PlainLoop, OursOnTransforms, PlainLoopOnTransforms, ContenderCount };
double bestMeanSeconds[ContenderCount] = {
    std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
    std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};

template <class Advance>
void Measure(benchmark::State& state, Contender contender, Advance&& advance) {
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        advance();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    bestMeanSeconds[contender] = std::min(bestMeanSeconds[contender], total / static_cast<double>(state.iterations()));
}

// Values spread over [0, 1) so the tweens are not all alike.
float Start(int i) { return static_cast<float>(i % 100) / 100.0f; }

void OursAdvance(benchmark::State& state) {
    engine::Engine engine;
    engine::TweenRunner& runner = engine.Service<engine::TweenRunner>();
    runner.Reserve(Count);
    std::vector<float> values(Count);
    for (int i = 0; i < Count; ++i) {
        values[i] = Start(i);
        engine::tween::To(values[i], 1.0f + Start(i), DurationSeconds);
    }
    runner.TweenStage(Frame);
    Measure(state, Ours, [&] {
        runner.TweenStage(Frame);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    });
}

void TweenyAdvance(benchmark::State& state) {
    std::vector<float> values(Count);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(Count);
    for (int i = 0; i < Count; ++i)
        tweens.push_back(
            tweeny::from(Start(i)).to(1.0f + Start(i)).during(DurationMs).via(tweeny::easing::quadraticOut));
    const auto stepMs = static_cast<std::int32_t>(Frame * 1000.0f);
    Measure(state, Tweeny, [&] {
        for (int i = 0; i < Count; ++i) values[i] = tweens[i].step(stepMs);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    });
}

void PlainLoopAdvance(benchmark::State& state) {
    std::vector<float> elapsed(Count, 0.0f), duration(Count, DurationSeconds), from(Count), to(Count), values(Count);
    for (int i = 0; i < Count; ++i) {
        from[i] = Start(i);
        to[i] = 1.0f + Start(i);
    }
    Measure(state, PlainLoop, [&] {
        for (int i = 0; i < Count; ++i) {
            elapsed[i] += Frame;
            const float t = std::min(elapsed[i] / duration[i], 1.0f);
            values[i] = from[i] + (to[i] - from[i]) * (t * (2.0f - t));
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    });
}

// The 10,000 transforms both transform contenders scale.
struct Transforms {
    engine::Engine engine;
    std::vector<engine::Transform*> transforms;
    Transforms() {
        for (int i = 0; i < Count; ++i) {
            engine::Transform& t = engine.GetScene().CreateObject("scaled").GetTransform();
            t.SetLocalScale(engine::Vec3(Start(i)));
            transforms.push_back(&t);
        }
    }
};

void OursScaleTransforms(benchmark::State& state) {
    Transforms scene;
    engine::TweenRunner& runner = scene.engine.Service<engine::TweenRunner>();
    runner.Reserve(Count);
    for (int i = 0; i < Count; ++i)
        engine::tween::Scale(*scene.transforms[i], engine::Vec3(1.0f + Start(i)), DurationSeconds);
    runner.TweenStage(Frame);
    Measure(state, OursOnTransforms, [&] {
        runner.TweenStage(Frame);
        benchmark::ClobberMemory();
    });
}

void PlainLoopScaleTransforms(benchmark::State& state) {
    Transforms scene;
    std::vector<float> elapsed(Count, 0.0f), duration(Count, DurationSeconds);
    std::vector<engine::Vec3> from(Count), to(Count);
    for (int i = 0; i < Count; ++i) {
        from[i] = engine::Vec3(Start(i));
        to[i] = engine::Vec3(1.0f + Start(i));
    }
    Measure(state, PlainLoopOnTransforms, [&] {
        for (int i = 0; i < Count; ++i) {
            elapsed[i] += Frame;
            const float t = std::min(elapsed[i] / duration[i], 1.0f);
            scene.transforms[i]->SetLocalScale(from[i] + (to[i] - from[i]) * (t * (2.0f - t)));
        }
        benchmark::ClobberMemory();
    });
}

BENCHMARK(OursAdvance)->UseManualTime()->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(TweenyAdvance)->UseManualTime()->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainLoopAdvance)->UseManualTime()->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(OursScaleTransforms)->UseManualTime()->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainLoopScaleTransforms)->UseManualTime()->Repetitions(3)->Unit(benchmark::kMicrosecond);

// The float tweens of the timing benchmarks plus bound sequences of transform tweens,
// punches and callbacks, as the views and labels of the game run them.
double SteadyFrameAllocations() {
    engine::Engine engine;
    std::vector<float> values(Count);
    for (int i = 0; i < Count; ++i) engine::tween::To(values[i], 1.0f, DurationSeconds);
    for (int i = 0; i < 100; ++i) {
        engine::SceneObject& label = engine.GetScene().CreateObject("label");
        engine::Sequence sequence = engine::tween::NewSequence();
        sequence.Append(engine::tween::Scale(label.GetTransform(), engine::Vec3(1.1f), DurationSeconds))
            .Join(engine::tween::PunchScale(label.GetTransform(), engine::Vec3(1.0f), DurationSeconds))
            .AppendCallback([] {})
            .SetEase(engine::Ease::InQuad);
        sequence.BindTo(label);
    }
    for (int i = 0; i < 10; ++i) engine.Step(Frame);
    constexpr int Counted = 100;
    const long before = bench::Allocations();
    for (int i = 0; i < Counted; ++i) engine.Step(Frame);
    return static_cast<double>(bench::Allocations() - before) / Counted;
}

// The game's own sequences, one started every frame, each over the last one of its
// kind while that still runs, as a pickup streak would have them: the score's pulse
// and the coin counter's punch complete the running one first, the bonus text's pop-up
// (an interval and a hiding callback) too, the temperature's rise kills the running one,
// the knock-back completes its float tween. Every kind comes round each fifth frame.
double ChurnFrameAllocations() {
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    engine::SceneObject& score = scene.CreateObject("ScoreText");
    engine::SceneObject& coins = scene.CreateObject("CoinView");
    engine::SceneObject& bonus = scene.CreateObject("BonusText");
    engine::SceneObject& player = scene.CreateObject("Player");
    float runSpeed = 6.0f;
    engine::Sequence pulse, punch, popUp, rise, knockBack;
    bool up = false;
    int frame = 0;
    auto eventAndStep = [&] {
        switch (frame++ % 5) {
        case 0: {
            if (pulse) pulse.Complete();
            engine::Transform& t = score.GetTransform();
            pulse = engine::tween::NewSequence();
            pulse.Append(engine::tween::Scale(t, engine::Vec3(1.1f), 1 / 12.0f).SetEase(engine::Ease::OutSine))
                .Append(engine::tween::Scale(t, engine::Vec3(1.0f), 1 / 12.0f).SetEase(engine::Ease::InSine));
            pulse.BindTo(score);
            break;
        }
        case 1:
            if (punch) punch.Complete();
            punch = engine::tween::NewSequence();
            punch.Append(engine::tween::PunchScale(coins.GetTransform(), engine::Vec3(1.0f), 0.2f, 10, 1.0f));
            punch.BindTo(coins);
            break;
        case 2: {
            if (popUp) popUp.Complete();
            engine::Transform& t = bonus.GetTransform();
            popUp = engine::tween::NewSequence();
            popUp.Append(engine::tween::Scale(t, engine::Vec3(1.0f), 0.4f).SetEase(engine::Ease::OutBack))
                .AppendInterval(0.6f)
                .Append(engine::tween::Scale(t, engine::Vec3(0.0f), 0.2f).SetEase(engine::Ease::OutSine))
                .AppendCallback([&bonus] { bonus.SetActive(false); });
            popUp.BindTo(bonus);
            break;
        }
        case 3:
            rise.Kill();
            up = !up;
            rise = engine::tween::NewSequence();
            rise.Append(engine::tween::MoveLocalY(player.GetTransform(), up ? 5.5f : 0.5f, 0.4f)
                            .SetEase(engine::Ease::InOutQuad));
            break;
        case 4:
            knockBack.Complete();
            knockBack = engine::tween::NewSequence();
            knockBack.Append(engine::tween::FromTo(runSpeed, -6.0f, 6.0f, 0.5f).SetEase(engine::Ease::OutBack));
            knockBack.BindTo(player);
            break;
        }
        engine.Step(Frame);
    };
    for (int i = 0; i < 60; ++i) eventAndStep();
    constexpr int Counted = 600;
    const long before = bench::Allocations();
    for (int i = 0; i < Counted; ++i) eventAndStep();
    return static_cast<double>(bench::Allocations() - before) / Counted;
}

}  // namespace

int main(int argc, char** argv) {
    if (!bench::RunCases(argc, argv)) return 1;
    std::printf("tween.update_ratio_vs_tweeny_10k: %.3f\n", bestMeanSeconds[Ours] / bestMeanSeconds[Tweeny]);
    std::printf("tween.update_ratio_vs_plain_loop_10k: %.3f\n", bestMeanSeconds[Ours] / bestMeanSeconds[PlainLoop]);
    std::printf("tween.update_ratio_vs_plain_loop_10k_transforms: %.3f\n",
                bestMeanSeconds[OursOnTransforms] / bestMeanSeconds[PlainLoopOnTransforms]);
    std::printf("tween.allocations_per_frame_steady: %g\n", SteadyFrameAllocations());
    std::printf("tween.allocations_per_frame_churn: %g\n", ChurnFrameAllocations());
}
