// AudioManager: the volume level's cycle and store, and clips played by name.
#include "shell/AudioManager.h"

#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/storage/Prefs.h"
#include "shell/KivAasReference.h"
#include "shell/KivConst.h"

namespace Ostrel {

namespace {

using ClipList = KivAasReference::ClipList;

// Walks the list in order, so the first of two clips with the same name wins, and null entries are
// passed over. A label that is not loaded yet gives null just as an unknown name does; callers
// cannot tell the two apart.
std::shared_ptr<engine::AudioClip> FindClip(const std::optional<ClipList>& clips, std::string_view name) {
    if (!clips) return nullptr;
    for (const auto& clip : *clips) {
        if (clip && clip->Name() == name) return clip;
    }
    return nullptr;
}

// The member pointer picks which of the two players is meant, so both share one check. A missing
// manager and an unset reference both come back as null, which the callers treat as nothing to do.
engine::AudioPlayer* Player(engine::Ref<engine::AudioPlayer> AudioManager::*which) {
    AudioManager* manager = AudioManager::Instance();
    return manager ? (manager->*which).Get() : nullptr;
}

}  // namespace

AudioClipNotFoundError::AudioClipNotFoundError(std::string_view clipName)
    : std::runtime_error(std::string(clipName) + " が見つかりません") {}

float AudioManager::VolumeFactor(int level) {
    switch (level) {
    case 1: return 0.1f;
    case 2: return 0.4f;
    case 3: return 1.0f;
    default: return 0.0f;
    }
}

// Init returns the stored level without writing the field, so the field stays negative and the
// next read goes to the store again.
int AudioManager::Volume() { return volume < 0 ? Init() : volume; }

// Changes the session field alone; storing and applying the new level is left to UpdateVolume.
void AudioManager::Volume(int level) {
    if (volume < 0) Init();
    volume = level;
}

int AudioManager::Init() {
    const std::string key = KivConst::SaveKeys::AudioVolume();
    // Only 0 to 3 are ever stored; a negative level would never leave "not set", so it
    // counts as no level at all.
    if (engine::Prefs::HasKey(key)) {
        const int stored = engine::Prefs::GetInt(key, MaxLevel);
        if (stored >= 0) {
            SetVolume(stored);
            return stored;
        }
    }
    // Reached with no key or a negative stored level. Writing the default back means the next read
    // finds a usable level.
    engine::Prefs::SetInt(key, MaxLevel);
    SetVolume(MaxLevel);
    return MaxLevel;
}

int AudioManager::UpdateVolume() {
    // From level 3 the field briefly holds 4 and the next line turns it into 0. The store and this
    // method's own SetVolume call come after that, so they get 0 and not 4.
    Volume(Volume() + 1);
    if (Volume() > MaxLevel) Volume(0);
    engine::Prefs::SetInt(KivConst::SaveKeys::AudioVolume(), Volume());
    SetVolume(Volume());
    return Volume();
}

void AudioManager::SetVolume(int level) {
    const float factor = VolumeFactor(level);
    if (engine::AudioPlayer* bgm = Player(&AudioManager::bgmAudioSource)) bgm->SetVolume(factor);
    if (engine::AudioPlayer* se = Player(&AudioManager::seAudioSource)) se->SetVolume(factor);
}

void AudioManager::PlayBGM(std::string_view clipName) {
    std::shared_ptr<engine::AudioClip> clip = FindClip(KivAasReference::BgmAudioClip(), clipName);
    engine::AudioPlayer* bgm = Player(&AudioManager::bgmAudioSource);
    // Set before the check below, so a failed lookup also clears the previous clip. Throwing first
    // would leave the old music in place.
    if (bgm) bgm->SetClip(clip);
    if (!clip) throw AudioClipNotFoundError(clipName);
    if (bgm) bgm->Play();
}

void AudioManager::StopBGM() {
    engine::AudioPlayer* bgm = Player(&AudioManager::bgmAudioSource);
    if (bgm && bgm->IsPlaying()) bgm->Stop();
}

void AudioManager::PlayOneShot(std::string_view clipName) {
    std::shared_ptr<engine::AudioClip> clip = FindClip(KivAasReference::SeAudioClip(), clipName);
    // Thrown before the player is looked up, so an unknown name is reported even when there is no
    // manager, and the effects player stays untouched.
    if (!clip) throw AudioClipNotFoundError(clipName);
    PlayOneShot(clip);
}

void AudioManager::PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip) {
    if (engine::AudioPlayer* se = Player(&AudioManager::seAudioSource)) se->PlayOneShot(clip);
}

}  // namespace Ostrel
