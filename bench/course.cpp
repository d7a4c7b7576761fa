// course: the cost of rebuilding a course of random pieces, per piece, as it grows.
//
// Each iteration is one reset of the run's course: the old pieces are destroyed (carried
// out at the end of the frame, with their walls leaving the physics world) and a new
// course is drawn and laid, each piece adding its two side walls. Figures:
//   course.reset_ms_per_100_pieces.N         milliseconds per 100 pieces, N = 10, 100, 1000
//   course.reset_cost_growth_1000_vs_100     cost for 1,000 pieces / (10 x cost for 100)
//                                            (target <= 1.5: a reset is linear in the pieces)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/storage/StoragePaths.h"
#include "game/HcgPlayerData.h"
#include "game/course/GroundManager.h"

namespace {

using Ostrel::HyperCasualGame::GroundManager;
using Ostrel::HyperCasualGame::GroundUnit;

constexpr float Frame = 1 / 60.0f;

// A piece like the game's: a floor and a trigger zone on it, plus the walls it adds.
GroundManager::PieceTemplate MakePiece(const std::string& name, float length) {
    return GroundManager::PieceTemplate(name, [=](engine::Transform* parent) -> GroundUnit& {
        engine::Scene& scene = engine::Engine::Current().GetScene();
        engine::SceneObject& root = scene.CreateObject(name, parent);
        engine::SceneObject& floor = scene.CreateObject("Floor", &root.GetTransform());
        floor.GetTransform().SetLocalScale({6.0f, 0.2f, length});
        engine::SceneObject& zone = scene.CreateObject("Zone", &root.GetTransform());
        zone.AddComponent<engine::BoxCollider>(engine::Vec3(2.0f)).SetTrigger(true);
        GroundUnit& unit = root.AddComponent<GroundUnit>();
        unit.ground = floor.GetTransform();
        return unit;
    });
}

struct Course {
    engine::Engine engine;
    GroundManager* manager = nullptr;

    explicit Course(int pieces) {
        engine::Scene& scene = engine.GetScene();
        scene.Build([&] { manager = &scene.CreateObject("GroundManager").AddComponent<GroundManager>(); });
        manager->startGroundUnit = MakePiece("Start", 10);
        manager->goalGroundUnit = MakePiece("Goal", 30);
        for (int i = 0; i < 8; ++i) manager->randomGroundUnits.push_back(MakePiece("Middle" + std::to_string(i), 10.0f + 5.0f * static_cast<float>(i % 3)));
        manager->randomStageLength = pieces;
        Reset();  // the first course, and the templates' prototypes, outside the timing
    }
    void Reset() {
        manager->ResetGame();
        engine.Step(Frame);
    }
};

std::map<long, double> msPer100;

void ResetCourse(benchmark::State& state) {
    const long pieces = state.range(0);
    Course course(static_cast<int>(pieces));
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        course.Reset();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    msPer100[pieces] = total / static_cast<double>(state.iterations()) * 1000.0 * 100.0 / static_cast<double>(pieces);
}
BENCHMARK(ResetCourse)->Arg(10)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The level comes from the stored record: keep the user's data out of it.
    std::string directory = (std::filesystem::temp_directory_path() / "pr-bench-XXXXXX").string();
    if (::mkdtemp(directory.data())) engine::StoragePaths::SetDataDirectory(directory);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [pieces, ms] : msPer100) std::printf("course.reset_ms_per_100_pieces.%ld: %.3f\n", pieces, ms);
    if (msPer100.count(100) && msPer100.count(1000))
        std::printf("course.reset_cost_growth_1000_vs_100: %.2f\n", msPer100[1000] / msPer100[100]);

    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
    return 0;
}
