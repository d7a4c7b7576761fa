// effects: what the pieces of an effect cost a frame, and that they allocate nothing.
//
// A pool of 128 pieces, as the game's, under an otherwise empty scene. Figures:
//   effects.emit_allocations           heap allocations of a spray that lights every
//                                      piece, the most of 100 sprays (target 0)
//   effects.frame_allocations_lit      heap allocations in one frame with every piece
//                                      flying, the most of 60 frames (target 0)
//   effects.frame_us_lit               mean microseconds of that frame's engine step
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "RunCases.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticlePool.h"

#include "AllocationCounter.h"

namespace {

constexpr float Frame = 1 / 60.0f;
constexpr int Pieces = 128;

struct LitPool {
    LitPool() {
        engine.GetScene().Build([&] {
            pool = &engine.GetScene().CreateObject("Effects").AddComponent<engine::ParticlePool>();
            pool->capacity = Pieces;
        });
        spray.count = Pieces;
        spray.scatter = 1.0f;
        spray.lifetime = 1e6f;  // they fly for as long as the figures are taken
        engine.Step(Frame);
    }
    void Emit() { pool->Emit(spray, engine::Vec3(0.0f)); }

    engine::Engine engine;
    engine::ParticlePool* pool = nullptr;
    engine::ParticlePool::Spray spray;
};

void FrameWithEveryPieceLit(benchmark::State& state) {
    LitPool lit;
    lit.Emit();
    for (auto _ : state) lit.engine.Step(Frame);
}
BENCHMARK(FrameWithEveryPieceLit)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!bench::RunCases(argc, argv)) return 1;
    LitPool lit;
    const long emit = bench::MostAllocationsPerCall(100, [&] { lit.Emit(); });
    const long frame = bench::MostAllocationsPerCall(60, [&] { lit.engine.Step(Frame); });
    constexpr int Frames = 2000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Frames; ++i) lit.engine.Step(Frame);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("effects.emit_allocations: %ld\n", emit);
    std::printf("effects.frame_allocations_lit: %ld\n", frame);
    std::printf("effects.frame_us_lit: %.2f\n", seconds / Frames * 1e6);
    return 0;
}
