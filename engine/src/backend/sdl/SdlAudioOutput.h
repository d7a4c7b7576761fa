// SdlAudioOutput: voices on SDL2_mixer channels, one channel per voice.
//
// Every voice, music included, is a chunk on a channel of its own, so each has its own
// volume and pausing is one call. The mixer is only ever called from the main thread;
// no channel-finished callback is installed, so nothing runs inside the mixer's thread.
//
// Opening the device is slow (drivers tried in turn, the mixer's decoders loaded), so
// the output exists before it: voices started until then wait, and sound from their
// beginning once the device opens.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioOutput.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioOutput final : public AudioOutput {
public:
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
    struct WaitingVoice {
        VoiceId voice;
        std::shared_ptr<const AudioClip> clip;
        float volume;
        bool loop;
        bool held = false;
    };
    bool StartOnChannel(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop);
    std::vector<WaitingVoice>::iterator Waiting(VoiceId voice);
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    int FreeChannel();
    int ChannelOf(VoiceId voice) const;

    std::vector<Channel> channels_;
    std::unordered_map<const AudioClip*, CachedChunk> chunks_;
    std::vector<WaitingVoice> waiting_;  // before the device opens
    bool deviceOpen_ = false;
    VoiceId nextId_ = 1;
    bool paused_ = false;
    bool warnedFull_ = false;
};

}  // namespace engine
