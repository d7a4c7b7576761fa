// game_allocations: what the whole game allocates as the autopilot plays levels 1-20,
// headless, in this process: steering, pickups, contacts, resets, saves and the HUD.
// Figures:
//   game.allocations_per_running_frame  allocations in the frames where the character runs,
//                                       per such frame (target 0)
//   game.allocations_per_frame_levels   allocations per frame over the whole levels, resets,
//                                       dialogs and saves included (target <= 1)
//   game.allocations_worst_running_frame  the most that one running frame allocated
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "AllocationCounter.h"
#include "app/GameSession.h"
#include "engine/backend/HeadlessHost.h"
#include "engine/core/Engine.h"
#include "game/GameManager.h"
#include "game/actor/GameActor.h"

namespace {

using Ostrel::HyperCasualGame::GameActor;
using Ostrel::HyperCasualGame::GameManager;

bool Running() {
    const GameManager* game = GameManager::Instance();
    const GameActor* actor = game ? game->Player() : nullptr;
    return actor && actor->State() == GameActor::ActorState::Running;
}

struct Counts {
    bool cleared = false;
    long frames = 0;
    long allocations = 0;
    long runningFrames = 0;
    long runningAllocations = 0;
    long worstRunning = 0;
};

Counts PlayTwentyLevels() {
    app::Options options;
    options.headless = true;
    options.autopilot = true;
    options.seed = 7;
    options.levels = app::LevelRange{1, 20};
    app::GameSession session(options);
    Counts counts;
    if (!session.Start([](engine::Engine& engine, const app::Options&) {
            return std::make_unique<engine::HeadlessHost>(engine);
        }))
        return counts;
    // From the first running frame on: the start-up's own loads are not a frame of play.
    bool playing = false;
    bool stepWasRunning = false;
    long before = 0;
    session.Host().Run([&] {
        const long made = bench::Allocations() - before;
        if (playing) {
            ++counts.frames;
            counts.allocations += made;
            if (stepWasRunning) {
                ++counts.runningFrames;
                counts.runningAllocations += made;
                counts.worstRunning = std::max(counts.worstRunning, made);
            }
        }
        const bool keepRunning = session.KeepRunning();
        stepWasRunning = Running();
        playing = playing || stepWasRunning;
        before = bench::Allocations();
        return keepRunning;
    });
    counts.cleared = session.Finish() == 0;
    return counts;
}

}  // namespace

int main() {
    // The autopilot prints a line per level: keep standard output for the figures.
    std::fflush(stdout);
    const int kept = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(null);
    const Counts counts = PlayTwentyLevels();
    std::fflush(stdout);
    dup2(kept, STDOUT_FILENO);
    close(kept);
    if (!counts.cleared || counts.runningFrames == 0) {
        std::fprintf(stderr, "bench_game_allocations: the autopilot did not clear levels 1-20\n");
        return 1;
    }
    std::printf("game.allocations_per_running_frame: %.3f\n",
                static_cast<double>(counts.runningAllocations) / static_cast<double>(counts.runningFrames));
    std::printf("game.allocations_per_frame_levels: %.3f\n",
                static_cast<double>(counts.allocations) / static_cast<double>(counts.frames));
    std::printf("game.allocations_worst_running_frame: %ld\n", counts.worstRunning);
}
