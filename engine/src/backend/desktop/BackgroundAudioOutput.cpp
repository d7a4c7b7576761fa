/*
 * A worker thread opens the device and raises a flag with a release store. Update polls that flag,
 * so it takes the device over without a long wait, while Device called earlier blocks until the
 * worker ends. A pause set before then is applied at the takeover.
 */
#include "BackgroundAudioOutput.h"

#include "backend/sdl/SdlAudioOutput.h"
#include "engine/audio/SilentAudioOutput.h"
#include "engine/core/Log.h"

namespace engine {

BackgroundAudioOutput::BackgroundAudioOutput(const FrameClock& clock) : clock_(clock) {
    opener_ = std::thread([this] {
        opening_ = SdlAudioOutput::Open(&failure_);
        opened_.store(true, std::memory_order_release);
    });
}

BackgroundAudioOutput::~BackgroundAudioOutput() {
    if (opener_.joinable()) opener_.join();
}

void BackgroundAudioOutput::SetPaused(bool paused) {
    paused_ = paused;
    if (device_) device_->SetPaused(paused);
}

void BackgroundAudioOutput::Update() {
    if (device_ || opened_.load(std::memory_order_acquire)) Device().Update();
}

AudioOutput& BackgroundAudioOutput::Device() const {
    if (device_) return *device_;
    // Runs once, as `device_` is set below; the join also makes the worker's writes visible here.
    opener_.join();
    if (!failure_.empty()) Log::Error(failure_);
    device_ = opening_ ? std::move(opening_) : std::make_unique<SilentAudioOutput>(clock_);
    if (paused_) device_->SetPaused(true);
    return *device_;
}

}  // namespace engine
