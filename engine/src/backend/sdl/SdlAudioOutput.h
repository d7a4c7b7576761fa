// SdlAudioOutput: voices on SDL2_mixer channels, one channel per voice, and long clips on
// the mixer's music stream.
//
// A short clip is decoded whole when it first plays and kept as a chunk; each of its voices
// is a channel of its own, so each has its own volume and pausing is one call. A clip longer
// than StreamedAbove (music) is decoded as it plays, on the mixer's one music stream, so a
// minute of music costs neither a pause to decode it nor the memory of its samples. One such
// voice sounds at a time: starting another ends the one before. The mixer is only ever
// called from the main thread; no finished callback is installed, so nothing runs inside
// the mixer's thread.
//
// Opening the device is slow (drivers tried in turn, the mixer's decoders loaded), so
// the output exists before it: voices started until then wait, and sound from their
// beginning once the device opens. Voices of an awaited clip (AudioClip.h) wait in the same
// way for its file, and are dropped if it is lost.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioOutput.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlAudioOutput final : public AudioOutput {
public:
    static constexpr double StreamedAbove = 5.0;  // seconds

    SdlAudioOutput() = default;
    ~SdlAudioOutput() override;

    // An output with its device open; null (with one log line) when there is none.
    static std::unique_ptr<SdlAudioOutput> Open();

    // Opens the default audio device and starts the waiting voices; false, with one log
    // line, when there is none (the waiting voices are dropped then).
    bool OpenDevice();

    VoiceId Start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetPaused(bool paused) override;
    void SetVoicePaused(VoiceId voice, bool paused) override;
    void Update() override;

private:
    struct Channel {
        VoiceId voice = NoVoice;
        std::shared_ptr<const AudioClip> clip;  // keeps the chunk's clip alive while it sounds
        bool held = false;                      // SetVoicePaused
    };
    struct CachedChunk {
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };
    struct Stream {
        VoiceId voice = NoVoice;
        std::shared_ptr<const AudioClip> clip;  // the music reads the clip's bytes as it plays
        Mix_Music* music = nullptr;
        bool held = false;  // SetVoicePaused
    };
    struct WaitingVoice {
        VoiceId voice;
        std::shared_ptr<const AudioClip> clip;
        float volume;
        bool loop;
        bool held = false;
    };
    // Starts the voices whose clip is ready, drops those whose clip is lost.
    void StartWaiting();
    bool Begin(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop);
    bool StartOnChannel(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop);
    bool StartStream(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop);
    void EndStream();
    // Holds or lets go a voice that sounds already, on a channel or the stream.
    void HoldStarted(VoiceId voice, bool held);
    std::vector<WaitingVoice>::iterator Waiting(VoiceId voice);
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    int FreeChannel();
    int ChannelOf(VoiceId voice) const;

    std::vector<Channel> channels_;
    std::unordered_map<const AudioClip*, CachedChunk> chunks_;
    Stream stream_;
    std::vector<WaitingVoice> waiting_;  // before the device opens, or their clip's file
    bool deviceOpen_ = false;
    VoiceId nextId_ = 1;
    bool paused_ = false;
    bool warnedFull_ = false;
};

}  // namespace engine
