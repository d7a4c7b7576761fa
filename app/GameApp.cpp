#include "app/GameApp.h"

#include <memory>

#include "app/GameSession.h"
#include "engine/backend/DesktopHost.h"
#include "engine/backend/HeadlessHost.h"

namespace app {

namespace {

std::unique_ptr<engine::Host> MakeHost(engine::Engine& engine, const Options& options) {
    if (options.headless) return std::make_unique<engine::HeadlessHost>(engine);
    engine::DesktopHostOptions desktop;
    desktop.fps = options.fps;
    // Automation has nobody to give focus back; it must not wait for it.
    desktop.pauseOnFocusLoss = !options.autopilot && options.scriptPath.empty();
    return engine::DesktopHost::Open(engine, desktop);
}

}  // namespace

int RunGame(const Options& options) {
    GameSession session(options);
    if (session.Start(MakeHost)) session.Host().Run([&] { return session.KeepRunning(); });
    return session.Finish();
}

}  // namespace app
