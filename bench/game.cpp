// game: how fast the whole game plays itself, headless, as `--autopilot --levels 1-50`.
//
// The session runs in this process with the game's own headless host; the autopilot's
// lines go to /dev/null. Wall time covers everything between the first and the last
// frame (the steps, the autopilot, the session's checks). Figures:
//   game.sim_speed_vs_realtime   game seconds per wall second over the 50 levels
//                                (target >= 5000)
//   game.step_us_play            mean microseconds of the engine's step alone in the
//                                frames where the character runs (target <= 5)
//   game.worst_step_ms_durable_20_levels
//                                the slowest step while levels 1-20 are played into a
//                                real data folder, whose saves reach the disk with
//                                fsync (target <= 4)
// The first two are the best of three runs, the last the slowest step of all three; a run
// that does not clear every level fails the program.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/GameSession.h"
#include "engine/backend/HeadlessHost.h"
#include "engine/core/Engine.h"
#include "game/GameManager.h"
#include "game/actor/GameActor.h"

namespace {

using Clock = std::chrono::steady_clock;
using Ostrel::HyperCasualGame::GameActor;
using Ostrel::HyperCasualGame::GameManager;

struct RunFigures {
    bool cleared = false;
    double simSpeed = 0.0;
    double stepMicroseconds = 0.0;
    double worstStepMilliseconds = 0.0;
};

bool Running() {
    const GameManager* game = GameManager::Instance();
    const GameActor* actor = game ? game->Player() : nullptr;
    return actor && actor->State() == GameActor::ActorState::Running;
}

// Levels 1 to `last`; with `dataDir`, into that folder as a player's progress, synced.
RunFigures PlayLevels(int last, const std::filesystem::path& dataDir = {}) {
    app::Options options;
    options.headless = true;
    options.autopilot = true;
    options.seed = 7;
    options.levels = app::LevelRange{1, last};
    options.dataDir = dataDir;

    app::GameSession session(options);
    RunFigures figures;
    if (!session.Start([](engine::Engine& engine, const app::Options&) {
            return std::make_unique<engine::HeadlessHost>(engine);
        }))
        return figures;

    double gameSeconds = 0.0;
    double playStepSeconds = 0.0;
    long playSteps = 0;
    bool stepWasPlay = false;
    Clock::time_point stepStart{};
    const Clock::time_point start = Clock::now();
    session.Host().Run([&] {
        // Everything between the previous return and this call is the host's step.
        const Clock::time_point stepEnd = Clock::now();
        if (stepStart != Clock::time_point{}) {
            figures.worstStepMilliseconds = std::max(
                figures.worstStepMilliseconds, std::chrono::duration<double, std::milli>(stepEnd - stepStart).count());
        }
        if (stepWasPlay) {
            playStepSeconds += std::chrono::duration<double>(stepEnd - stepStart).count();
            ++playSteps;
        }
        gameSeconds = engine::Engine::Current().Clock().time;
        const bool keepRunning = session.KeepRunning();
        stepWasPlay = Running();
        stepStart = Clock::now();
        return keepRunning;
    });
    const double wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    figures.cleared = session.Finish() == 0;
    figures.simSpeed = gameSeconds / wallSeconds;
    figures.stepMicroseconds = playSteps > 0 ? playStepSeconds / static_cast<double>(playSteps) * 1e6 : 0.0;
    return figures;
}

// The autopilot prints a line per level: standard output stays for the figures.
template <class Play>
RunFigures Quietly(const Play& play) {
    std::fflush(stdout);
    const int kept = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(null);
    const RunFigures figures = play();
    std::fflush(stdout);
    dup2(kept, STDOUT_FILENO);
    close(kept);
    return figures;
}

// A fresh folder on the disk the program runs from (the temporary directory may be
// memory, where a sync costs nothing), removed afterwards.
std::filesystem::path MakeDataFolder() {
    std::string pattern = (std::filesystem::current_path() / "bench-game-data-XXXXXX").string();
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

}  // namespace

int main() {
    RunFigures best;
    best.stepMicroseconds = 1e300;
    double worstDurableStep = 0.0;
    bool allCleared = true;
    for (int run = 0; run < 3; ++run) {
        const RunFigures figures = Quietly([] { return PlayLevels(50); });
        std::fprintf(stderr, "run %d: %s, %.0f x real time, %.2f us per play step\n", run + 1,
                     figures.cleared ? "all cleared" : "NOT all cleared", figures.simSpeed, figures.stepMicroseconds);
        allCleared = allCleared && figures.cleared;
        best.simSpeed = std::max(best.simSpeed, figures.simSpeed);
        best.stepMicroseconds = std::min(best.stepMicroseconds, figures.stepMicroseconds);

        const std::filesystem::path data = MakeDataFolder();
        const RunFigures durable = data.empty() ? RunFigures{} : Quietly([&] { return PlayLevels(20, data); });
        std::error_code ignored;
        if (!data.empty()) std::filesystem::remove_all(data, ignored);
        std::fprintf(stderr, "durable run %d: %s, slowest step %.2f ms\n", run + 1,
                     durable.cleared ? "all cleared" : "NOT all cleared", durable.worstStepMilliseconds);
        allCleared = allCleared && durable.cleared;
        worstDurableStep = std::max(worstDurableStep, durable.worstStepMilliseconds);
    }
    if (!allCleared) {
        std::fprintf(stderr, "bench_game: the autopilot did not clear every level\n");
        return 1;
    }
    std::printf("game.sim_speed_vs_realtime: %.0f\n", best.simSpeed);
    std::printf("game.step_us_play: %.2f\n", best.stepMicroseconds);
    std::printf("game.worst_step_ms_durable_20_levels: %.2f\n", worstDurableStep);
}
