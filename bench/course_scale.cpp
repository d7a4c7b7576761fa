// course_scale: what a step of play costs on a long course against a short one, as the game
// runs it: the autopilot steers, coins are picked up and destroyed, the HUD is live.
//
// The session runs in this process with the game's headless host and a course of 7 or of
// 700 middle pieces. Only the steps in which the character runs are timed, over its first
// 20 s of running. Figure:
//   game.step_cost_growth_700_vs_7_pieces  mean play step on 700 pieces over the mean on 7,
//                                          each the median of 5 runs (target <= 1.2)
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/GameSession.h"
#include "engine/backend/HeadlessHost.h"
#include "engine/core/Engine.h"
#include "game/GameManager.h"
#include "game/actor/GameActor.h"
#include "game/course/GroundManager.h"

namespace {

using Clock = std::chrono::steady_clock;
using Ostrel::HyperCasualGame::GameActor;
using Ostrel::HyperCasualGame::GameManager;
using Ostrel::HyperCasualGame::GroundManager;

constexpr int RunningSteps = 20 * 60;
constexpr int Runs = 5;

bool Running() {
    const GameManager* game = GameManager::Instance();
    const GameActor* actor = game ? game->Player() : nullptr;
    return actor && actor->State() == GameActor::ActorState::Running;
}

// Mean seconds of a running step on a course of `pieces` middle pieces; negative when the
// run never started.
double MeanPlayStep(int pieces) {
    app::Options options;
    options.headless = true;
    options.autopilot = true;
    options.seed = 7;
    options.levels = app::LevelRange{1, 1};
    app::GameSession session(options);
    if (!session.Start([](engine::Engine& engine, const app::Options&) {
            return std::make_unique<engine::HeadlessHost>(engine);
        }))
        return -1.0;
    // Read before the title's reset lays the first course.
    if (auto* ground = engine::Engine::Current().GetScene().FindObjectOfType<GroundManager>(true))
        ground->randomStageLength = pieces;

    double seconds = 0.0;
    int steps = 0;
    bool stepWasPlay = false;
    Clock::time_point stepStart{};
    session.Host().Run([&] {
        if (stepWasPlay) {
            seconds += std::chrono::duration<double>(Clock::now() - stepStart).count();
            ++steps;
        }
        const bool keepRunning = session.KeepRunning() && steps < RunningSteps;
        stepWasPlay = Running();
        stepStart = Clock::now();
        return keepRunning;
    });
    session.Finish();  // cut short on purpose: its status says so
    return steps > 0 ? seconds / steps : -1.0;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main() {
    std::vector<double> short_, long_;
    for (int run = 0; run < Runs; ++run) {
        // The autopilot prints its lines: keep standard output for the figures.
        std::fflush(stdout);
        const int kept = dup(STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
        // In turns, so that both meet the same load on the machine.
        short_.push_back(MeanPlayStep(7));
        long_.push_back(MeanPlayStep(700));
        std::fflush(stdout);
        dup2(kept, STDOUT_FILENO);
        close(kept);
        std::fprintf(stderr, "run %d: %.2f us a step on 7 pieces, %.2f us on 700\n", run + 1, short_.back() * 1e6,
                     long_.back() * 1e6);
        if (short_.back() < 0 || long_.back() < 0) {
            std::fprintf(stderr, "bench_course_scale: a run never started\n");
            return 1;
        }
    }
    std::printf("game.step_cost_growth_700_vs_7_pieces: %.2f\n", Median(long_) / Median(short_));
}
