// AudioManager: background music, sound effects and the volume level of the app.
//
// The level (0 silent, then 0.1, 0.4 and full volume) is stored under
// KivConst::SaveKeys::AudioVolume() and applied to both players; clips are found by name
// among those start-up loaded under "BGM" and "SE" (KivAasReference). A scene
// singleton; everything is reached through the static operations. Main thread only.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/audio/AudioPlayer.h"
#include "engine/core/Ref.h"
#include "engine/core/Session.h"
#include "shell/SingletonBehaviour.h"

namespace engine {
class AudioClip;
}

namespace Ostrel {

// Raised by PlayBGM and PlayOneShot for a name no loaded clip has: "<name> が見つかりません".
class AudioClipNotFoundError : public std::runtime_error {
public:
    explicit AudioClipNotFoundError(std::string_view clipName);
};

class AudioManager : public SingletonBehaviour<AudioManager> {
public:
    static constexpr int MaxLevel = 3;

    engine::Ref<engine::AudioPlayer> bgmAudioSource;  // plays the music; set on the scene object
    engine::Ref<engine::AudioPlayer> seAudioSource;   // plays the effects; set on the scene object

    struct State {
        int volume = -1;
    };
    // The level set during this run of the engine; negative (not set) until the first
    // UpdateVolume.
    static inline engine::SessionField<&State::volume> volume;

    // The level, 0 to 3. Until the first UpdateVolume every read loads the stored level
    // again and applies it to both players.
    static int Volume();
    // Steps the level 3 -> 0 -> 1 -> 2 -> 3, stores and applies it; returns the new level.
    // The store is not flushed here: its next flush makes the level durable.
    static int UpdateVolume();

    // Plays the named music clip from its start. Throws AudioClipNotFoundError when no
    // loaded music clip has that name; the music player is then left without a clip.
    static void PlayBGM(std::string_view clipName);
    // Stops the music if it plays.
    static void StopBGM();
    // Plays the named effect clip once over whatever plays; throws like PlayBGM.
    static void PlayOneShot(std::string_view clipName);
    static void PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip);

    // The volume factor of a level: 0, 0.1, 0.4, 1.0 for 0 to 3, silence for anything else.
    static float VolumeFactor(int level);

private:
    static void Volume(int level);
    static int Init();
    static void SetVolume(int level);
};

}  // namespace Ostrel
