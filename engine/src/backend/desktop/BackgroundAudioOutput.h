// BackgroundAudioOutput: the audio device, opened on a worker thread while the window's
// start-up goes on.
//
// Opening the device (SDL's audio, the mixer's library, the sound server) takes tens of
// milliseconds that the first frame need not wait for. The main thread takes the device
// over at the first frame end after it opened, or at the first voice started, which
// waits for the opening if it is still going; a failure is said then, and leaves the
// silent output in the device's place. Before that no voice exists, so the other calls
// need not wait.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/AudioOutput.h"

namespace engine {

struct FrameClock;

class BackgroundAudioOutput final : public AudioOutput {
public:
    // Starts opening the default device. `clock` drives the silent stand-in.
    explicit BackgroundAudioOutput(const FrameClock& clock);
    ~BackgroundAudioOutput() override;

    VoiceId Start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override {
        return Device().Start(clip, volume, loop);
    }
    void Stop(VoiceId voice) override {
        if (device_) device_->Stop(voice);
    }
    void SetVolume(VoiceId voice, float volume) override {
        if (device_) device_->SetVolume(voice, volume);
    }
    bool IsPlaying(VoiceId voice) const override { return device_ && device_->IsPlaying(voice); }
    void SetPaused(bool paused) override;
    void Update() override;

private:
    AudioOutput& Device() const;

    const FrameClock& clock_;
    mutable std::thread opener_;
    std::atomic<bool> opened_{false};  // the worker is done
    // Written by the worker before `opened_`, read on the main thread after it.
    mutable std::unique_ptr<AudioOutput> opening_;
    std::string failure_;
    mutable std::unique_ptr<AudioOutput> device_;  // taken over from the worker
    bool paused_ = false;                          // for a device taken over later
};

}  // namespace engine
