// SilentAudioOutput: the output of headless runs: nothing sounds, but every voice
// plays for its clip's length of game time (looping ones until stopped), so players
// report the same state as with a device.
#pragma once

#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

struct FrameClock;

class SilentAudioOutput final : public AudioOutput {
public:
    // Voices age with `clock.time`, the game time of the current frame.
    explicit SilentAudioOutput(const FrameClock& clock) : clock_(clock) {}

    VoiceId Start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetPaused(bool paused) override {}
    void SetVoicePaused(VoiceId voice, bool paused) override;
    void Update() override;

    // The volume a voice was last given, or a negative value when it is not playing.
    float VolumeOf(VoiceId voice) const;

private:
    struct Voice {
        VoiceId id;
        double endTime;  // game seconds; infinite for a looping or held voice
        float volume;
        double heldLeft = -1.0;  // while held: the seconds it had left; otherwise negative
    };
    const Voice* Find(VoiceId voice) const;

    const FrameClock& clock_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
};

}  // namespace engine
