#include "app/GameApp.h"

#include <csignal>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "app/GameSession.h"
#include "engine/backend/DesktopHost.h"
#include "engine/backend/HeadlessHost.h"

namespace app {

namespace {

// Set by SIGINT, SIGTERM or SIGHUP (the terminal closed): the loop ends there, so that
// the progress is still kept and the run, not having finished, exits non-zero.
volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) { interrupted = 1; }

std::unique_ptr<engine::Host> MakeHost(engine::Engine& engine, const Options& options) {
    if (options.headless) return std::make_unique<engine::HeadlessHost>(engine);
    engine::DesktopHostOptions desktop;
    desktop.fps = options.fps;
    if (options.windowWidth) {
        desktop.width = options.windowWidth;
        desktop.height = options.windowHeight;
    }
    desktop.safeArea = options.safeArea;
    const char* gles = std::getenv("PHASE_RUNNER_GLES");
    desktop.gles = options.gles || (gles && std::string_view(gles) == "1");
    // Automation has nobody to give focus back; it must not wait for it.
    desktop.pauseOnFocusLoss = !options.autopilot && options.scriptPath.empty() && options.replayPath.empty();
    desktop.liveInput = options.replayPath.empty();
    return engine::DesktopHost::Open(engine, desktop);
}

}  // namespace

int RunGame(const Options& options) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, OnInterrupt);
    GameSession session(options);
    return session.Run(MakeHost, [] { return interrupted != 0; });
}

}  // namespace app
