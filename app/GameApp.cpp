#include "app/GameApp.h"

#include <cstdio>
#include <ctime>
#include <memory>

#include "app/Autopilot.h"
#include "app/DataFolder.h"
#include "app/SaveNotice.h"
#include "app/ScriptRunner.h"
#include "app/StartWatch.h"
#include "app/TraceProbe.h"
#include "app/TraceWriter.h"
#include "content/GameScene.h"
#include "engine/assets/AssetRoots.h"
#include "engine/assets/Assets.h"
#include "engine/backend/DesktopHost.h"
#include "engine/backend/HeadlessHost.h"
#include "engine/core/Engine.h"
#include "engine/core/Excerpt.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Prefs.h"

namespace app {

namespace {

// Headless runs without a script or the autopilot stop here unless told otherwise.
constexpr double DefaultHeadlessSeconds = 10.0;

std::unique_ptr<engine::Host> MakeHost(engine::Engine& engine, const Options& options) {
    if (options.headless) return std::make_unique<engine::HeadlessHost>(engine);
    engine::DesktopHostOptions desktop;
    return engine::DesktopHost::Open(engine, desktop);
}

}  // namespace

int RunGame(const Options& options) {
    Script script;
    if (!options.scriptPath.empty()) {
        std::string text;
        std::string problem;
        if (!engine::ReadWholeFile(options.scriptPath, text, &problem)) {
            std::fprintf(stderr, "phase-runner: cannot read the script: %s\n", engine::Excerpt(problem, 300).c_str());
            return 2;
        }
        script = ParseScript(text);
        if (script.error.empty() && options.autopilot) script.error = CheckWatchOnly(script);
        if (!script.error.empty()) {
            std::fprintf(stderr, "phase-runner: %s: line %s\n", engine::Excerpt(options.scriptPath, 200).c_str(),
                         script.error.c_str());
            return 2;
        }
    }
    TraceWriter trace;
    if (!options.tracePath.empty() && !trace.Open(options.tracePath)) {
        std::fprintf(stderr, "phase-runner: cannot write the trace '%s'\n", engine::Excerpt(options.tracePath, 200).c_str());
        return 2;
    }
    if (!options.assetsDir.empty()) engine::AssetRoots::Set({options.assetsDir});
    DataFolder data;
    const std::string dataProblem = data.Prepare(options);
    if (!dataProblem.empty()) {
        std::fprintf(stderr, "phase-runner: progress will not be kept: %s\n", dataProblem.c_str());
        if (options.headless) return 2;
    }
    engine::Random::InitState(options.seed ? *options.seed : static_cast<std::uint32_t>(std::time(nullptr)));

    engine::DeviceInfo& device = engine::DeviceInfo::Current();
    device.appVersion = PR_VERSION;
    device.productName = "Phase Runner";

    engine::Engine engine;
    std::unique_ptr<engine::Host> host = MakeHost(engine, options);
    if (!host) return 1;  // the host has said why
    if (trace.IsOpen()) engine.Service<TraceProbe>().Attach(trace);

    // A headless run must take the same frames every time, whatever the disk does.
    if (options.headless) engine::Assets::Catalogue().loadInBackground = false;
    content::BuildGameScene();

    std::unique_ptr<ScriptRunner> runner;
    if (!options.scriptPath.empty())
        runner = std::make_unique<ScriptRunner>(engine, *host, std::move(script));
    std::unique_ptr<Autopilot> autopilot;
    if (options.autopilot) autopilot = std::make_unique<Autopilot>(engine, options);

    double limit = options.maxSeconds;
    if (limit <= 0 && options.headless && !runner && !autopilot) limit = DefaultHeadlessSeconds;
    SaveNotice notice(dataProblem);
    StartWatch start;
    bool startFailed = false;
    bool cutOff = false;
    host->Run([&] {
        if (!trace.Error().empty()) return false;
        if (limit > 0 && engine.Clock().time >= limit) {
            cutOff = true;
            return false;
        }
        if ((options.headless || autopilot) && !start.Check(engine.Clock().time)) {
            startFailed = true;
            return false;
        }
        notice.BeforeFrame();
        if (runner) {
            // Beside the autopilot a script only watches (screenshots, waits): the run
            // ends with the autopilot, or at the script's quit.
            runner->BeforeFrame();
            if (!runner->Error().empty() || (runner->Finished() && !autopilot)) return false;
        }
        if (autopilot) {
            autopilot->BeforeFrame();
            if (autopilot->Finished()) return false;
        }
        return true;
    });

    int status = 0;
    if (runner && !runner->Error().empty()) {
        std::fprintf(stderr, "phase-runner: %s: %s\n", engine::Excerpt(options.scriptPath, 200).c_str(),
                     runner->Error().c_str());
        status = 1;
    }
    if (autopilot) status = autopilot->ExitStatus();
    const char* unfinished = autopilot && !autopilot->Finished() ? "the autopilot"
                             : runner && !autopilot && !runner->Finished() ? "the script"
                                                                          : nullptr;
    if (cutOff && unfinished) {
        std::fprintf(stderr, "phase-runner: stopped by --max-seconds %g before %s had finished\n", limit, unfinished);
        status = 1;
    }
    if (startFailed) status = 2;
    if (!trace.Close()) {
        std::fprintf(stderr, "phase-runner: %s\n", trace.Error().c_str());
        status = 1;
    }
    // The store has said what failed; a run that could not keep its progress must not look fine.
    if (!engine::Prefs::Flush() && status == 0) status = 1;
    return status;
}

}  // namespace app
