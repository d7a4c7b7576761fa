// render: frame times of the desktop host under Xvfb and Mesa, what a steady frame
// allocates, and the start-up floor of a bare SDL program. Figures:
//   render.frame_ms_p99_scene         99th percentile of 600 frames of a course-like scene
//                                     (300 lit boxes, 20 see-through ones, 30 labels)
//   render.allocations_per_frame_scene heap allocations per steady frame of that scene (target 0)
//   render.frame_ms_p99_play          600 frames of the game's play, after pressing "PlayButton"
//   render.allocations_per_frame_play  the same, per frame
//   render.window_fps_paced_60        frames presented per second of wall time by the game's
//                                     window paced as `--fps 60` paces it, on the title
//                                     (target 59 to 61; Xvfb refuses the swap interval, so
//                                     the limiter does the pacing)
//   sdl.bare_start_ms                 median wall time of tools/bare_sdl (SDL's dummy video
//                                     driver started and quit)
//   app.start_to_title_ms             median wall time from starting `phase-runner --headless`
//                                     with a fresh data directory until its trace reports the
//                                     title view opened
//   app.headless_start_to_title_ratio_vs_sdl_dummy  the two medians' ratio: a headless
//                                     start against SDL's dummy driver (target <= 3)
// Without a DISPLAY the program runs itself again under xvfb-run. Rendering is software
// (llvmpipe): the figures have no target, they show change.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "engine/backend/DesktopHost.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/TextLabel.h"
#include "engine/uikit/UiRect.h"

extern char** environ;

// Without the app in the build the start-up figures read "n/a".
#ifndef PR_PHASE_RUNNER
#define PR_PHASE_RUNNER ""
#endif

// Mesa and SDL allocate with malloc, which the counter does not see.
#include "AllocationCounter.h"
#include "RunCases.h"

namespace {

constexpr int MeasuredFrames = 600;

// Frames one after the other, unpaced: the figures are of the frame's own cost.
std::unique_ptr<engine::DesktopHost> OpenHost(engine::Engine& engine) {
    engine::DesktopHostOptions options;
    options.vsync = false;
    options.paced = false;
    options.audio = false;
    options.fixedFrameTime = 1.0f / 60.0f;
    return engine::DesktopHost::Open(engine, options);
}

// The window as `phase-runner --fps 60` opens it, showing the title: frames a second over
// a few seconds of wall time, after a second to settle.
double PacedFramesPerSecond() {
    engine::Engine engine;
    engine::DesktopHostOptions options;
    options.fps = 60;
    options.audio = false;
    auto host = engine::DesktopHost::Open(engine, options);
    if (!host) return -1;
    content::BuildGameScene();
    using Clock = std::chrono::steady_clock;
    const auto settle = Clock::now() + std::chrono::seconds(1);
    while (Clock::now() < settle) host->PumpFrame();
    const int first = engine.Clock().frameCount;
    const auto start = Clock::now();
    while (Clock::now() - start < std::chrono::seconds(3)) host->PumpFrame();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return (engine.Clock().frameCount - first) / seconds;
}

// A stretch of course as the renderer meets it: floor tiles, rails, gates, see-through
// panes and a HUD of labels whose texts change now and then.
void BuildCourseLikeScene(engine::Engine& engine) {
    using namespace engine;
    Scene& scene = engine.GetScene();
    SceneObject& eye = scene.CreateObject("Main Camera");
    eye.GetTransform().SetPosition(Vec3(0, 4, -6));
    eye.GetTransform().SetEulerAngles(Vec3(20, 0, 0));
    eye.AddComponent<Camera>();
    scene.CreateObject("Sun").AddComponent<Light>().GetTransform().SetEulerAngles(Vec3(50, 30, 0));
    RenderSettings& settings = engine.Service<RenderWorld>().settings;
    settings.fog = true;
    for (int i = 0; i < 300; ++i) {
        SceneObject& box = scene.CreateObject("Box");
        box.GetTransform().SetPosition(Vec3(static_cast<float>(i % 3 - 1) * 2.5f, 0, static_cast<float>(i / 3) * 2));
        box.GetTransform().SetLocalScale(Vec3(2.4f, i % 3 == 1 ? 0.2f : 1.0f, 1.9f));
        box.AddComponent<MeshRenderer>(MeshShape::Box, Color{0.3f + 0.002f * static_cast<float>(i), 0.6f, 0.8f, 1});
    }
    for (int i = 0; i < 20; ++i) {
        SceneObject& pane = scene.CreateObject("Gate");
        pane.GetTransform().SetPosition(Vec3(0, 1, static_cast<float>(i) * 10 + 5));
        pane.GetTransform().SetLocalScale(Vec3(6, 2, 0.1f));
        pane.AddComponent<MeshRenderer>(MeshShape::Box, Color{1, 0.3f, 0.2f, 0.45f});
    }
    SceneObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    for (int i = 0; i < 30; ++i) {
        SceneObject& labelObject = scene.CreateObject("Label", &canvasObject.GetTransform());
        auto& rect = labelObject.AddComponent<UiRect>();
        rect.SetAnchors(Vec2(0.5f), Vec2(0.5f));
        rect.SetAnchoredPosition(Vec2(static_cast<float>(i % 3 - 1) * 330, static_cast<float>(i / 3 - 5) * 170));
        rect.SetSizeDelta(Vec2(320, 120));
        labelObject.AddComponent<TextLabel>().SetText(std::to_string(20 + i) + "℃");
    }
}

// The game from start-up: waits for the title's play button, presses it and lets the
// run settle. False when the content has no play button to press.
bool StartPlay(engine::Engine& engine, engine::DesktopHost& host) {
    content::BuildGameScene();
    for (int frame = 0; frame < 1200; ++frame) {
        if (!host.PumpFrame()) return false;
        engine::SceneObject* object = engine.GetScene().FindObject("PlayButton");
        engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
        if (button && object->ActiveInHierarchy() && frame > 60) {
            button->Press();
            for (int settle = 0; settle < 120; ++settle) host.PumpFrame();
            return true;
        }
    }
    return false;
}

struct FrameFigures {
    double p99Ms = 0;
    double allocationsPerFrame = 0;
};

FrameFigures Measure(engine::DesktopHost& host) {
    for (int i = 0; i < 60; ++i) host.PumpFrame();  // text textures, caches, buffers
    std::vector<double> times;
    times.reserve(MeasuredFrames);
    const long before = bench::Allocations();
    for (int i = 0; i < MeasuredFrames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        host.PumpFrame();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const long made = bench::Allocations() - before;
    std::sort(times.begin(), times.end());
    return {times[static_cast<size_t>(MeasuredFrames * 99 / 100)], static_cast<double>(made) / MeasuredFrames};
}

double BareSdlStartMs() {
    char program[] = PR_BARE_SDL;
    char* argv[] = {program, nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program, nullptr, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Wall time of one start of the game until the title view has opened, read from its
// trace on a pipe (the trace flushes every line); the run then ends by its script.
double StartToTitleMs() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pr-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return -1;
    const std::filesystem::path dir = pattern;
    std::ofstream(dir / "script.txt") << "wait 1\nquit\n";
    const std::string data = (dir / "data").string(), script = (dir / "script.txt").string();
    char program[] = PR_PHASE_RUNNER;
    std::vector<std::string> words = {program, "--headless", "--data-dir", data, "--trace", "-", "--script", script};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    int out[2];
    if (::pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const bool spawned = posix_spawn(&child, program, &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    double elapsed = -1;
    std::string pending;
    char buffer[4096];
    for (ssize_t got = 0; spawned && (got = ::read(out[0], buffer, sizeof buffer)) > 0;) {
        pending.append(buffer, static_cast<size_t>(got));
        if (elapsed < 0 && pending.find(R"("event":"view","name":"TitleView")") != std::string::npos) {
            elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
    }
    ::close(out[0]);
    if (spawned) ::waitpid(child, nullptr, 0);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return elapsed;
}

void BM_SceneFrame(benchmark::State& state) {
    engine::Engine engine;
    auto host = OpenHost(engine);
    if (!host) {
        state.SkipWithError("no window");
        return;
    }
    BuildCourseLikeScene(engine);
    for (int i = 0; i < 30; ++i) host->PumpFrame();
    for (auto _ : state) host->PumpFrame();
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMillisecond);

void BM_BareSdlStart(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(BareSdlStartMs());
}
BENCHMARK(BM_BareSdlStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_StartToTitle(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(StartToTitleMs());
}
BENCHMARK(BM_StartToTitle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void PrintFigures() {
    {
        engine::Engine engine;
        if (auto host = OpenHost(engine)) {
            BuildCourseLikeScene(engine);
            const FrameFigures scene = Measure(*host);
            std::printf("render.frame_ms_p99_scene: %.2f\n", scene.p99Ms);
            std::printf("render.allocations_per_frame_scene: %.2f\n", scene.allocationsPerFrame);
        }
    }
    {
        engine::Engine engine;
        if (auto host = OpenHost(engine)) {
            if (StartPlay(engine, *host)) {
                const FrameFigures play = Measure(*host);
                std::printf("render.frame_ms_p99_play: %.2f\n", play.p99Ms);
                std::printf("render.allocations_per_frame_play: %.2f\n", play.allocationsPerFrame);
            } else {
                std::printf("render.frame_ms_p99_play: n/a (no PlayButton to press)\n");
            }
        }
    }
    const double paced = PacedFramesPerSecond();
    if (paced < 0) {
        std::printf("render.window_fps_paced_60: n/a (no window)\n");
    } else {
        std::printf("render.window_fps_paced_60: %.1f\n", paced);
    }
    // Taken in turns, so that both meet the same load on the machine.
    std::vector<double> bare, game;
    for (int run = 0; run < 21; ++run) {
        bare.push_back(BareSdlStartMs());
        game.push_back(StartToTitleMs());
    }
    std::sort(bare.begin(), bare.end());
    std::sort(game.begin(), game.end());
    const double bareMs = bare[bare.size() / 2], gameMs = game[game.size() / 2];
    std::printf("sdl.bare_start_ms: %.2f\n", bareMs);
    if (bare.front() < 0 || game.front() < 0) {
        std::printf("app.start_to_title_ms: n/a (the program failed or its trace showed no title)\n");
        return;
    }
    std::printf("app.start_to_title_ms: %.2f\n", gameMs);
    std::printf("app.headless_start_to_title_ratio_vs_sdl_dummy: %.2f\n", gameMs / bareMs);
}

}  // namespace

int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    if ((!display || !*display) && !std::getenv("PR_RENDER_BENCH_UNDER_XVFB")) {
        ::setenv("PR_RENDER_BENCH_UNDER_XVFB", "1", 1);
        std::vector<char*> args = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                                   const_cast<char*>("-s"), const_cast<char*>("-screen 0 1280x1280x24")};
        for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
        args.push_back(nullptr);
        ::execvp("xvfb-run", args.data());
        std::fprintf(stderr, "render: no DISPLAY and no xvfb-run (tools/setup.sh installs it)\n");
        return 1;
    }
    if (!bench::RunCases(argc, argv)) return 1;
    PrintFigures();
    return 0;
}
