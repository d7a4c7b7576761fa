#include "app/GameApp.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/Autopilot.h"
#include "app/ScriptRunner.h"
#include "app/TraceProbe.h"
#include "app/TraceWriter.h"
#include "content/GameScene.h"
#include "engine/assets/Assets.h"
#include "engine/backend/DesktopHost.h"
#include "engine/backend/HeadlessHost.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/StoragePaths.h"

namespace app {

namespace {

// Headless runs without a script or the autopilot stop here unless told otherwise.
constexpr double DefaultHeadlessSeconds = 10.0;

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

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
        if (!ReadFile(options.scriptPath, text)) {
            std::fprintf(stderr, "phase-runner: cannot read the script '%s'\n", options.scriptPath.c_str());
            return 2;
        }
        script = ParseScript(text);
        if (!script.error.empty()) {
            std::fprintf(stderr, "phase-runner: %s: line %s\n", options.scriptPath.c_str(),
                         script.error.c_str());
            return 2;
        }
    }
    TraceWriter trace;
    if (!options.tracePath.empty() && !trace.Open(options.tracePath)) {
        std::fprintf(stderr, "phase-runner: cannot write the trace '%s'\n", options.tracePath.c_str());
        return 2;
    }
    if (!options.dataDir.empty()) engine::StoragePaths::SetDataDirectory(options.dataDir);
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
    host->Run([&] {
        if (limit > 0 && engine.Clock().time >= limit) return false;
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
        std::fprintf(stderr, "phase-runner: %s: %s\n", options.scriptPath.c_str(), runner->Error().c_str());
        status = 1;
    }
    if (autopilot) status = autopilot->ExitStatus();
    engine::Prefs::Flush();
    return status;
}

}  // namespace app
