// AudioPlayer: a component that plays clips on the engine's audio output.
//
// One main clip (Play restarts it, Stop ends it, IsPlaying reports it) and any number of
// one-shots on top, which overlap and follow the player's volume. Disabling the player
// silences everything it plays.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioPlayer : public Component {
public:
    bool loop = false;  // the main clip starts again when it ends

    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    // Changing the clip stops the one that plays.
    void SetClip(std::shared_ptr<AudioClip> clip);

    // 0 silent to 1 full; values outside are clamped. Default 1.
    float Volume() const { return volume_; }
    void SetVolume(float volume);

    // Plays the clip from its start, replacing a playing one; nothing without a clip.
    void Play();
    // Stops the main clip and every one-shot.
    void Stop();
    // The main clip sounds or is held (one-shots do not count).
    bool IsPlaying() const;
    // Holds the main clip where it is (one-shots go on), or lets it go on from there.
    // Play and Stop end the hold.
    void Pause();
    void UnPause();
    bool IsPaused() const { return paused_; }
    // Plays `clip` once on top of whatever plays, at the player's volume times `volumeScale`.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    // One-shots of this player that still sound.
    int PlayingOneShots() const;

private:
    // Stops when it is disabled, whatever an override of OnDisabled does.
    void LeaveSystems() final;

    struct OneShot {
        VoiceId voice;
        float scale;
    };
    AudioOutput* Output() const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    VoiceId voice_ = NoVoice;
    bool paused_ = false;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
