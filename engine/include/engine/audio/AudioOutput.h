// AudioOutput: where players' voices sound; a backend implements it.
//
// A voice is one playing of one clip. Ids are never reused, so a stale id is simply
// not playing. Everything here is called on the main thread.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

using VoiceId = std::uint64_t;
inline constexpr VoiceId NoVoice = 0;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Starts `clip` from its beginning at `volume` (0..1); NoVoice when it cannot sound.
    virtual VoiceId Start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
    // Stopping a voice that has ended already does nothing.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Pauses or resumes every voice (focus loss, minimised window).
    virtual void SetPaused(bool paused) = 0;
    // Holds one voice where it is, or lets it go on from there (a paused game's music). A
    // held voice has not ended, and stays held when the whole output resumes.
    virtual void SetVoicePaused(VoiceId voice, bool paused) = 0;
    // Once per frame, on the main thread: house-keeping between frames.
    virtual void Update() {}
};

}  // namespace engine
