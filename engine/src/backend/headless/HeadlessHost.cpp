// HeadlessHost: fixed-step frames, silent audio, no renderer.
#include "engine/backend/HeadlessHost.h"

#include <fmt/format.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/RenderWorld.h"

namespace engine {

HeadlessHost::HeadlessHost(Engine& engine, float frameTime) : Host(engine), frameTime_(frameTime) {
    engine.Service<AudioSystem>().SetOutput(nullptr);  // the silent output
    engine.Service<RenderWorld>().SetRenderer(nullptr);
}

// The quit flag is read twice: before the step, so a quit requested between calls runs no further
// frame, and after it, so a quit raised during the step ends the loop at once.
bool HeadlessHost::PumpFrame() {
    if (QuitRequested()) return false;
    // Each step gets the same frameTime_, whatever real time has passed.
    GetEngine().Step(frameTime_);
    return !QuitRequested();
}

// With no window to resize, the new size goes straight into the current DeviceInfo, unchecked, and
// the call succeeds.
bool HeadlessHost::ResizeWindow(int width, int height) {
    DeviceInfo& device = DeviceInfo::Current();
    device.screenWidth = width;
    device.screenHeight = height;
    return true;
}

bool HeadlessHost::SaveScreenshot(const std::filesystem::path& file) {
    Log::Error(fmt::format("[headless] no window to take a screenshot of: {}", file.string()));
    return false;
}

}  // namespace engine
