// HeadlessHost: runs the engine without a window or audio device.
//
// Every frame is exactly `frameTime` game seconds (1/60 s by default) and frames run as
// fast as the machine allows, so a run is the same for the same seed and script. Audio
// goes to a SilentAudioOutput, which still keeps every player's state.
#pragma once

#include "engine/backend/Host.h"

namespace engine {

class HeadlessHost final : public Host {
public:
    explicit HeadlessHost(Engine& engine, float frameTime = 1.0f / 60.0f);

    float FrameTime() const { return frameTime_; }

    bool PumpFrame() override;
    bool SaveScreenshot(const std::filesystem::path& file) override;
    // The screen the game lays itself out on, as a window of that size would be.
    bool ResizeWindow(int width, int height) override;

private:
    float frameTime_;
};

}  // namespace engine
