// course: the cost of a reset of the run's course, per piece, as the course grows.
//
// Each iteration is one reset and one whole frame of one fixed tick, so that the physics
// step that takes the new placement into the broad phase is timed with every reset; each
// figure is the best of three repetitions. Two
// kinds of reset, as the game makes them:
//   next level   the level has risen: another course, whose pieces are the last course's
//                moved to new places, or made anew where a template's pieces run short;
//   retry        the same level again, after a run that used up the zones of its first
//                pieces: those are made anew, the rest stay.
// Figures:
//   course.reset_ms_per_100_pieces.N         retry: milliseconds per 100 pieces, N = 10,
//                                            100, 1000
//   course.reset_cost_growth_1000_vs_100     retry: cost for 1,000 pieces / (10 x cost
//                                            for 100) (target <= 1.5: linear)
//   course.next_level_reset_ms_per_100_pieces.N, course.next_level_reset_cost_growth_1000_vs_100
//                                            the same for the next level (target <= 1.5)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "RunCases.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/storage/StoragePaths.h"
#include "game/HcgPlayerData.h"
#include "game/course/GroundManager.h"

namespace {

using Ostrel::HcgPlayerData;
using Ostrel::HyperCasualGame::GroundManager;
using Ostrel::HyperCasualGame::GroundUnit;

// How far a failed run gets: the pieces whose zones it used up.
constexpr int PiecesUsedByARun = 3;

// A piece like the game's: a floor and a trigger zone on it, plus the walls it adds.
GroundManager::PieceTemplate MakePiece(const std::string& name, float length) {
    return GroundManager::PieceTemplate(name, [=](engine::Transform* parent) -> GroundUnit& {
        engine::Scene& scene = engine::Engine::Current().GetScene();
        engine::SceneObject& root = scene.CreateObject(name, parent);
        engine::SceneObject& floor = scene.CreateObject("Floor", &root.GetTransform());
        floor.GetTransform().SetLocalScale({6.0f, 0.2f, length});
        engine::SceneObject& zone = scene.CreateObject("Zone", &root.GetTransform());
        zone.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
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
        for (int i = 0; i < 8; ++i)
            manager->randomGroundUnits.push_back(
                MakePiece("Middle" + std::to_string(i), 10.0f + 5.0f * static_cast<float>(i % 3)));
        manager->randomStageLength = pieces;
        HcgPlayerData::Instance().level = 1;
        Reset();  // the first course, and the templates' prototypes, outside the timing
    }
    // A frame as long as one tick, so every reset is timed with its physics step.
    void Reset() {
        manager->ResetGame();
        engine.Step(engine::Time::FixedDeltaTime());
    }
    void NextLevel() { HcgPlayerData::Instance().level = 3 - HcgPlayerData::Instance().level; }
    // What a run picking up the zones of the first pieces leaves, outside the timing.
    void UseUpFirstPieces() {
        const auto& pieces = manager->GetTransform().Children();
        for (int i = 0; i < PiecesUsedByARun && i < static_cast<int>(pieces.size()); ++i)
            for (engine::Transform* part : pieces[static_cast<size_t>(i)]->Children())
                if (part->GetSceneObject().Name() == "Zone") engine.GetScene().Destroy(part->GetSceneObject());
        engine.Step(engine::Time::FixedDeltaTime());
    }
};

enum class Kind { NextLevel, Retry };
std::map<long, double> msPer100[2];

template <Kind kind>
void ResetCourse(benchmark::State& state) {
    const long pieces = state.range(0);
    Course course(static_cast<int>(pieces));
    double total = 0.0;
    for (auto _ : state) {
        if constexpr (kind == Kind::NextLevel) course.NextLevel();
        else course.UseUpFirstPieces();
        const auto start = std::chrono::steady_clock::now();
        course.Reset();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    // The best of the repetitions: on a shared machine the others carry its load.
    const double ms = total / static_cast<double>(state.iterations()) * 1000.0 * 100.0 / static_cast<double>(pieces);
    auto [best, first] = msPer100[static_cast<int>(kind)].try_emplace(pieces, ms);
    if (!first) best->second = std::min(best->second, ms);
}
BENCHMARK(ResetCourse<Kind::NextLevel>)->Arg(10)->Arg(100)->Arg(1000)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ResetCourse<Kind::Retry>)->Arg(10)->Arg(100)->Arg(1000)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void Print(const char* name, std::map<long, double>& figures) {
    for (const auto& [pieces, ms] : figures) std::printf("course.%s_ms_per_100_pieces.%ld: %.3f\n", name, pieces, ms);
    if (figures.count(100) && figures.count(1000))
        std::printf("course.%s_cost_growth_1000_vs_100: %.2f\n", name, figures[1000] / figures[100]);
}

}  // namespace

int main(int argc, char** argv) {
    // The level comes from the stored record: keep the user's data out of it.
    std::string directory = (std::filesystem::temp_directory_path() / "pr-bench-XXXXXX").string();
    if (::mkdtemp(directory.data())) engine::StoragePaths::SetDataDirectory(directory);

    if (!bench::RunCases(argc, argv)) return 1;
    Print("reset", msPer100[static_cast<int>(Kind::Retry)]);
    Print("next_level_reset", msPer100[static_cast<int>(Kind::NextLevel)]);

    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
    return 0;
}
