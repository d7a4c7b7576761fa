#include "app/GameSession.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <utility>

#include "app/Autopilot.h"
#include "app/ScriptRunner.h"
#include "app/TraceProbe.h"
#include "app/TraceWriter.h"
#include "content/GameScene.h"
#include "engine/assets/Assets.h"
#include "engine/backend/Host.h"
#include "engine/core/Engine.h"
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

}  // namespace

GameSession::GameSession(Options options) : options_(std::move(options)), trace_(std::make_unique<TraceWriter>()) {}

GameSession::~GameSession() = default;

bool GameSession::Start(const HostFactory& makeHost) {
    Script script;
    if (!options_.scriptPath.empty()) {
        std::string text;
        if (!ReadFile(options_.scriptPath, text)) {
            std::fprintf(stderr, "phase-runner: cannot read the script '%s'\n", options_.scriptPath.c_str());
            startStatus_ = 2;
            return false;
        }
        script = ParseScript(text);
        if (!script.error.empty()) {
            std::fprintf(stderr, "phase-runner: %s: line %s\n", options_.scriptPath.c_str(), script.error.c_str());
            startStatus_ = 2;
            return false;
        }
    }
    if (!options_.tracePath.empty() && !trace_->Open(options_.tracePath)) {
        std::fprintf(stderr, "phase-runner: cannot write the trace '%s'\n", options_.tracePath.c_str());
        startStatus_ = 2;
        return false;
    }
    if (!options_.dataDir.empty()) engine::StoragePaths::SetDataDirectory(options_.dataDir);
    engine::Random::InitState(options_.seed ? *options_.seed : static_cast<std::uint32_t>(std::time(nullptr)));

    engine::DeviceInfo& device = engine::DeviceInfo::Current();
    device.appVersion = PR_VERSION;
    device.productName = "Phase Runner";

    engine_ = std::make_unique<engine::Engine>();
    host_ = makeHost(*engine_, options_);
    if (!host_) {
        startStatus_ = 1;  // the host has said why
        return false;
    }
    if (trace_->IsOpen()) engine_->Service<TraceProbe>().Attach(*trace_);

    // A headless run must take the same frames every time, whatever the disk does.
    if (options_.headless) engine::Assets::Catalogue().loadInBackground = false;
    content::BuildGameScene();

    if (!options_.scriptPath.empty()) runner_ = std::make_unique<ScriptRunner>(*engine_, *host_, std::move(script));
    if (options_.autopilot) autopilot_ = std::make_unique<Autopilot>(*engine_, options_);

    limit_ = options_.maxSeconds;
    if (limit_ <= 0 && options_.headless && !runner_ && !autopilot_) limit_ = DefaultHeadlessSeconds;
    return true;
}

bool GameSession::KeepRunning() {
    if (limit_ > 0 && engine_->Clock().time >= limit_) return false;
    if (runner_) {
        // Beside the autopilot a script only watches (screenshots, waits): the run
        // ends with the autopilot, or at the script's quit.
        runner_->BeforeFrame();
        if (!runner_->Error().empty() || (runner_->Finished() && !autopilot_)) return false;
    }
    if (autopilot_) {
        autopilot_->BeforeFrame();
        if (autopilot_->Finished()) return false;
    }
    return true;
}

int GameSession::Finish() {
    if (!engine_ || !host_) return startStatus_;
    int status = 0;
    if (runner_ && !runner_->Error().empty()) {
        std::fprintf(stderr, "phase-runner: %s: %s\n", options_.scriptPath.c_str(), runner_->Error().c_str());
        status = 1;
    }
    if (autopilot_) status = autopilot_->ExitStatus();
    engine::Prefs::Flush();
    return status;
}

}  // namespace app
