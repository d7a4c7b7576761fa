// SdlAudioOutput: SDL2_mixer channels as voices.
#include "SdlAudioOutput.h"

#include "SdlExtensions.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <SDL.h>
#include <fmt/format.h>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include "ProcessLifetimeAllocations.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// The mixer, once Open has found it.
const sdl::MixerLibrary& Mix() { return *sdl::Mixer(); }
}  // namespace

namespace {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// libasound's own diagnostics, several lines on a machine without a sound card, would
// bury the one line the game says about it. SDL loads the library by itself; the same
// instance is reached here, and kept loaded for the process's life.
void NoAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
void SilenceAlsa() {
    // The first call finds the library only if it is loaded already, the second loads it. The
    // handle is never closed, so the handler stays in force.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!alsa) alsa = dlopen("libasound.so.2", RTLD_NOW);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&NoAlsaMessage);
}
#else
void SilenceAlsa() {}
#endif

constexpr int InitialChannels = 16;
constexpr int MaxChannels = 64;

// Maps 0..1 onto the mixer's 0..128, rounded to the nearest step: 0.3 gives 38.4, so 38. Values
// outside the range are clamped.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

// Null when the device cannot be opened; the half-made output then has deviceOpen_ false, and its
// destructor leaves the mixer alone.
std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
    auto output = std::make_unique<SdlAudioOutput>();
    return output->OpenDevice() ? std::move(output) : nullptr;
}

// Brings up SDL audio, then the mixer library, then the device. A failure takes down what came up
// before it and drops the waiting voices, which would otherwise count as playing with no device to
// start them.
bool SdlAudioOutput::OpenDevice() {
    // The audio drivers and decoders SDL loads keep their set-up for the process's life.
    const ProcessLifetimeAllocations systemLibraries;
    // Before SDL starts its audio, as probing for a device is what makes libasound print.
    SilenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(fmt::format("[sdl] no audio device, sound is off: {}", SDL_GetError()));
        waiting_.clear();
        return false;
    }
    std::string missing;
    if (!sdl::Mixer(&missing)) {
        Log::Error(fmt::format("[sdl] no SDL2_mixer, sound is off: {}", missing));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        waiting_.clear();
        return false;
    }
    Mix().Init(MIX_INIT_OGG);
    if (Mix().OpenAudio(48000, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Error(fmt::format("[sdl] cannot open the audio device, sound is off: {}", Mix_GetError()));
        Mix().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        waiting_.clear();
        return false;
    }
    deviceOpen_ = true;
    // The index in channels_ is the mixer's channel number, so the size is what the mixer says it
    // allocated, not what was asked for.
    channels_.resize(static_cast<size_t>(Mix().AllocateChannels(InitialChannels)));
    // Voices asked for before the device was open begin here, except those whose clips are still
    // awaited.
    StartWaiting();
    return true;
}

// Takes things down in the reverse order: sounds stop before the chunks they play from are freed,
// and the mixer closes before SDL's audio does.
SdlAudioOutput::~SdlAudioOutput() {
    if (!deviceOpen_) return;
    EndStream();
    Mix().HaltChannel(-1);
    channels_.clear();
    for (auto& [key, cached] : chunks_) Mix().FreeChunk(cached.chunk);
    chunks_.clear();
    Mix().CloseAudio();
    Mix().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Decodes a clip at its first use and shares the chunk between its voices. The cache is keyed by
// the clip's address, checked against the clip itself. A failure returns null and is not
// remembered, so the next start tries again.
Mix_Chunk* SdlAudioOutput::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = chunks_.find(clip.get());
    // The address may belong to a clip that died and a new one born in its place.
    if (it != chunks_.end() && it->second.clip.lock() == clip) return it->second.chunk;
    if (it != chunks_.end()) {
        Mix().FreeChunk(it->second.chunk);
        chunks_.erase(it);
    }
    const auto& bytes = clip->Bytes();
    // The 1 has the mixer free the SDL_RWops, also on failure. The clip's bytes are read only
    // during this call, as the chunk holds the decoded sound.
    Mix_Chunk* chunk = Mix().LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!chunk) {
        Log::Error(fmt::format("[sdl] cannot decode the clip {}: {}", clip->Name(), Mix_GetError()));
        return nullptr;
    }
    chunks_.emplace(clip.get(), CachedChunk{clip, chunk});
    return chunk;
}

// The first channel with no sound on it; a paused one still counts as playing and is not taken.
// When all are busy their number doubles, 16 to 32 to 64, and the first new one is returned. Gives
// -1 at the limit or when the mixer adds none.
int SdlAudioOutput::FreeChannel() {
    for (size_t i = 0; i < channels_.size(); ++i) {
        if (!Mix().Playing(static_cast<int>(i))) return static_cast<int>(i);
    }
    if (channels_.size() >= MaxChannels) return -1;
    const size_t first = channels_.size();
    channels_.resize(static_cast<size_t>(Mix().AllocateChannels(static_cast<int>(first * 2))));
    return channels_.size() > first ? static_cast<int>(first) : -1;
}

// An ended voice stays in its entry until Update clears it, so the mixer is asked too. NoVoice is
// turned away first because cleared entries carry it.
int SdlAudioOutput::ChannelOf(VoiceId voice) const {
    if (voice == NoVoice) return -1;
    for (size_t i = 0; i < channels_.size(); ++i) {
        if (channels_[i].voice == voice) return Mix().Playing(static_cast<int>(i)) ? static_cast<int>(i) : -1;
    }
    return -1;
}

std::vector<SdlAudioOutput::WaitingVoice>::iterator SdlAudioOutput::Waiting(VoiceId voice) {
    return std::find_if(waiting_.begin(), waiting_.end(), [voice](const WaitingVoice& w) { return w.voice == voice; });
}

// A voice that cannot begin yet still gets its id, by which it can be stopped, held or changed in
// volume while it waits. A null or lost clip gives NoVoice.
VoiceId SdlAudioOutput::Start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!clip || clip->IsLost()) return NoVoice;
    const VoiceId id = nextId_;
    if (!deviceOpen_ || clip->IsAwaited()) {
        waiting_.push_back({id, clip, volume, loop});
        clip->Want();
    } else if (!Begin(id, clip, volume, loop)) {
        return NoVoice;
    }
    // Moves on only for a voice that began or waits; a failed start leaves the number to the next
    // one.
    ++nextId_;
    return id;
}

// Starts what is ready, drops lost clips and failed starts, and closes the gaps in order. With A
// awaited, B ready and C awaited, A stays at 0, B begins, C moves to 1 and the size becomes 2.
void SdlAudioOutput::StartWaiting() {
    size_t kept = 0;
    for (size_t i = 0; i < waiting_.size(); ++i) {
        WaitingVoice& waiting = waiting_[i];
        if (waiting.clip->IsAwaited() || !deviceOpen_) {
            if (kept != i) waiting_[kept] = std::move(waiting);
            ++kept;
        } else if (!waiting.clip->IsLost()) {
            if (Begin(waiting.voice, waiting.clip, waiting.volume, waiting.loop) && waiting.held)
                HoldStarted(waiting.voice, true);
        }
    }
    waiting_.resize(kept);
}

// A clip of exactly StreamedAbove still goes to a channel; only longer ones are streamed.
bool SdlAudioOutput::Begin(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    return clip->Length() > StreamedAbove ? StartStream(voice, clip, volume, loop)
                                          : StartOnChannel(voice, clip, volume, loop);
}

bool SdlAudioOutput::StartStream(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float volume,
                                 bool loop) {
    // The mixer plays one music at a time, so a new stream ends the one before, even if the new
    // clip then fails to decode.
    EndStream();
    const auto& bytes = clip->Bytes();
    // Music is decoded while it plays, so the clip's bytes must stay in place until EndStream has
    // freed it.
    Mix_Music* music = Mix().LoadMUS_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!music) {
        Log::Error(fmt::format("[sdl] cannot decode the clip {}: {}", clip->Name(), Mix_GetError()));
        return false;
    }
    Mix().VolumeMusic(MixVolume(volume));
    // Here 1 means played once; for a channel, the count is of repeats and 0 means once.
    if (Mix().PlayMusic(music, loop ? -1 : 1) != 0) {
        Log::Error(fmt::format("[sdl] cannot play {}: {}", clip->Name(), Mix_GetError()));
        Mix().FreeMusic(music);
        return false;
    }
    // A voice begun while the output is paused starts paused too, and SetPaused(false) lets it go.
    if (paused_) Mix().PauseMusic();
    stream_ = {voice, clip, music};
    return true;
}

// Does nothing without a stream, so callers need not check first.
void SdlAudioOutput::EndStream() {
    if (!stream_.music) return;
    Mix().HaltMusic();
    Mix().FreeMusic(stream_.music);
    stream_ = {};
}

bool SdlAudioOutput::StartOnChannel(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float volume,
                                    bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return false;
    const int channel = FreeChannel();
    if (channel < 0) {
        // Told once in the life of this output, not at each start that finds no channel.
        if (!warnedFull_) Log::Error(fmt::format("[sdl] all {} audio channels busy, {} is not played", MaxChannels, clip->Name()));
        warnedFull_ = true;
        return false;
    }
    // The volume goes first so the clip never starts louder than asked.
    Mix().Volume(channel, MixVolume(volume));
    if (Mix().PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1) < 0) {
        Log::Error(fmt::format("[sdl] cannot play {}: {}", clip->Name(), Mix_GetError()));
        return false;
    }
    if (paused_) Mix().Pause(channel);
    channels_[static_cast<size_t>(channel)] = {voice, clip};
    return true;
}

// A voice is in one of three places: waiting, on a channel or the stream. One taken off the
// waiting list never begins; an ended one is found in none of them.
void SdlAudioOutput::Stop(VoiceId voice) {
    if (const auto waiting = Waiting(voice); waiting != waiting_.end()) {
        waiting_.erase(waiting);
    } else if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix().HaltChannel(channel);
        channels_[static_cast<size_t>(channel)] = {};
    } else if (voice == stream_.voice) {
        EndStream();
    }
}

void SdlAudioOutput::SetVolume(VoiceId voice, float volume) {
    if (const auto waiting = Waiting(voice); waiting != waiting_.end()) waiting->volume = volume;
    else if (const int channel = ChannelOf(voice); channel >= 0) Mix().Volume(channel, MixVolume(volume));
    else if (voice == stream_.voice) Mix().VolumeMusic(MixVolume(volume));
}

// Paused and held voices count as playing, as do waiting ones. The mixer is asked about music only
// for the stream's own voice.
bool SdlAudioOutput::IsPlaying(VoiceId voice) const {
    if (voice == NoVoice) return false;
    const bool waiting = std::any_of(waiting_.begin(), waiting_.end(), [voice](const WaitingVoice& w) { return w.voice == voice; });
    return waiting || ChannelOf(voice) >= 0 || (voice == stream_.voice && Mix().PlayingMusic());
}

void SdlAudioOutput::SetPaused(bool paused) {
    if (paused == paused_) return;
    // Kept even without a device, so that voices begun after it opens start paused.
    paused_ = paused;
    if (!deviceOpen_) return;
    if (paused) {
        Mix().Pause(-1);
        Mix().PauseMusic();
        return;
    }
    // One by one, since resuming all channels at once would also wake the voices held on their
    // own.
    for (size_t i = 0; i < channels_.size(); ++i)
        if (!channels_[i].held) Mix().Resume(static_cast<int>(i));
    if (!stream_.held) Mix().ResumeMusic();
}

void SdlAudioOutput::SetVoicePaused(VoiceId voice, bool paused) {
    if (const auto waiting = Waiting(voice); waiting != waiting_.end()) waiting->held = paused;
    else HoldStarted(voice, paused);
}

// A hold and the output's pause are separate, and a voice sounds only when neither is on. Released
// during a pause, it just loses its flag, and SetPaused(false) resumes it later.
void SdlAudioOutput::HoldStarted(VoiceId voice, bool held) {
    if (const int channel = ChannelOf(voice); channel >= 0) {
        channels_[static_cast<size_t>(channel)].held = held;
        if (held) Mix().Pause(channel);
        else if (!paused_) Mix().Resume(channel);
    } else if (voice != NoVoice && voice == stream_.voice) {
        stream_.held = held;
        if (held) Mix().PauseMusic();
        else if (!paused_) Mix().ResumeMusic();
    }
}

// Needs calling regularly: it starts voices whose clips have arrived and clears away ended ones.
// Channels are swept before the chunks, which relies on no channel still playing what it frees.
void SdlAudioOutput::Update() {
    if (!deviceOpen_) return;
    if (!waiting_.empty()) StartWaiting();
    if (stream_.music && !Mix().PlayingMusic()) EndStream();
    for (size_t i = 0; i < channels_.size(); ++i) {
        if (channels_[i].voice != NoVoice && !Mix().Playing(static_cast<int>(i))) channels_[i] = {};
    }
    // Chunks of clips nobody holds any more; none of them is on a channel now.
    std::erase_if(chunks_, [](auto& entry) {
        if (!entry.second.clip.expired()) return false;
        Mix().FreeChunk(entry.second.chunk);
        return true;
    });
}

}  // namespace engine
