// SilentAudioOutput: voices that only keep time.
#include "engine/audio/SilentAudioOutput.h"

#include <algorithm>
#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {

// Plays nothing but keeps each voice's end time on the engine's clock, so callers see voices
// start, pause and end as if they sounded. A voice counts as playing while the clock is before its
// end; Find checks that itself, and Update only clears out the ended ones.
VoiceId SilentAudioOutput::Start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!clip) return NoVoice;
    // A 2-second clip started at 10 ends at 12; a looping one runs until stopped.
    const double end = loop ? std::numeric_limits<double>::infinity() : clock_.time + clip->Length();
    const VoiceId id = nextId_++;
    voices_.push_back({id, end, volume});
    return id;
}

void SilentAudioOutput::Stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void SilentAudioOutput::SetVolume(VoiceId voice, float volume) {
    for (Voice& v : voices_) {
        if (v.id == voice) v.volume = volume;
    }
}

void SilentAudioOutput::SetVoicePaused(VoiceId voice, bool paused) {
    for (Voice& v : voices_) {
        // Passes over ended voices and requests that change nothing; `heldLeft` is 0 or more only
        // while a voice is paused.
        if (v.id != voice || clock_.time >= v.endTime || paused == (v.heldLeft >= 0.0)) continue;
        if (paused) {
            // Paused at 11, a voice due to end at 12 keeps 1 second; resumed at 20, it ends at 21.
            v.heldLeft = v.endTime - clock_.time;
            v.endTime = std::numeric_limits<double>::infinity();
        } else {
            v.endTime = clock_.time + v.heldLeft;
            v.heldLeft = -1.0;
        }
    }
}

const SilentAudioOutput::Voice* SilentAudioOutput::Find(VoiceId voice) const {
    for (const Voice& v : voices_) {
        if (v.id == voice && clock_.time < v.endTime) return &v;
    }
    return nullptr;
}

bool SilentAudioOutput::IsPlaying(VoiceId voice) const { return Find(voice) != nullptr; }

// Gives -1 for a voice that has ended or is unknown.
float SilentAudioOutput::VolumeOf(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : -1.0f;
}

void SilentAudioOutput::Update() {
    std::erase_if(voices_, [this](const Voice& v) { return clock_.time >= v.endTime; });
}

}  // namespace engine
