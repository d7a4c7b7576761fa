// AudioPlayer: the main voice and the one-shot voices of one player.
#include "engine/audio/AudioPlayer.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {

// Turns a player's calls into voices on the current engine's audio output, which is looked up anew
// on each call. The main voice plays the set clip and can be paused; one-shots are separate
// voices, each with its own scale, that Stop and SetVolume reach but Pause does not. Without an
// engine nothing starts, and the queries answer that nothing plays.
AudioOutput* AudioPlayer::Output() const {
    return Engine::HasCurrent() ? &Engine::Current().Service<AudioSystem>().Output() : nullptr;
}

void AudioPlayer::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again does not interrupt it.
    if (clip == clip_) return;
    if (AudioOutput* output = Output(); output && voice_ != NoVoice) output->Stop(voice_);
    voice_ = NoVoice;
    paused_ = false;
    clip_ = std::move(clip);
}

void AudioPlayer::SetVolume(float volume) {
    // Kept even without an output, so that a later Play starts at this volume.
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioOutput* output = Output();
    if (!output) return;
    if (voice_ != NoVoice) output->SetVolume(voice_, volume_);
    // The product is capped, not the scale: volume 0.5 with scale 3 gives 1.5 and is sent as 1.
    for (const OneShot& shot : oneShots_) output->SetVolume(shot.voice, std::min(volume_ * shot.scale, 1.0f));
}

// Starts from the beginning each time, ending the main voice before it; the one-shots sound on.
// Without a clip the player is left with no voice.
void AudioPlayer::Play() {
    AudioOutput* output = Output();
    if (!output) return;
    if (voice_ != NoVoice) output->Stop(voice_);
    voice_ = clip_ ? output->Start(clip_, volume_, loop) : NoVoice;
    paused_ = false;
}

void AudioPlayer::Pause() {
    AudioOutput* output = Output();
    if (!output || paused_ || voice_ == NoVoice) return;
    output->SetVoicePaused(voice_, true);
    paused_ = true;
}

void AudioPlayer::UnPause() {
    AudioOutput* output = Output();
    if (!output || !paused_) return;
    output->SetVoicePaused(voice_, false);
    paused_ = false;
}

void AudioPlayer::Stop() {
    AudioOutput* output = Output();
    if (!output) return;
    if (voice_ != NoVoice) output->Stop(voice_);
    voice_ = NoVoice;
    paused_ = false;
    for (const OneShot& shot : oneShots_) output->Stop(shot.voice);
    oneShots_.clear();
}

bool AudioPlayer::IsPlaying() const {
    const AudioOutput* output = Output();
    return output && voice_ != NoVoice && output->IsPlaying(voice_);
}

void AudioPlayer::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    AudioOutput* output = Output();
    if (!output || !clip) return;
    // Forget the one-shots that have ended, so the list stays as long as what sounds.
    std::erase_if(oneShots_, [output](const OneShot& shot) { return !output->IsPlaying(shot.voice); });
    const float scale = std::max(volumeScale, 0.0f);
    const VoiceId voice = output->Start(clip, std::min(volume_ * scale, 1.0f), false);
    // The scale is stored without the volume, so SetVolume can work out the product again.
    if (voice != NoVoice) oneShots_.push_back({voice, scale});
}

int AudioPlayer::PlayingOneShots() const {
    const AudioOutput* output = Output();
    if (!output) return 0;
    // Counts instead of taking the list's size, because ended one-shots stay listed until the next
    // PlayOneShot or Stop.
    return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(),
                                          [output](const OneShot& shot) { return output->IsPlaying(shot.voice); }));
}

void AudioPlayer::LeaveSystems() { Stop(); }

}  // namespace engine
