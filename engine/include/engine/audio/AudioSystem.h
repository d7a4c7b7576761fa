// AudioSystem: the engine service that owns the audio output the players use.
//
// Until a backend installs its own, the output is a SilentAudioOutput. The output is
// paused while the game is paused from outside (OutsidePause), whichever output it is.
// Reach it with Engine::Current().Service<AudioSystem>().
#pragma once

#include <memory>

#include "engine/audio/AudioOutput.h"
#include "engine/core/EngineService.h"
#include "engine/core/EventHub.h"

namespace engine {

class AudioSystem : public EngineService {
public:
    static constexpr ServiceSlot Slot = ServiceSlot::Audio;
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    AudioOutput& Output() { return *output_; }
    // Replaces the output; voices of the previous one end with it. Install it before
    // anything plays.
    void SetOutput(std::unique_ptr<AudioOutput> output);

    void EndOfFrame() override;

private:
    std::unique_ptr<AudioOutput> output_;
    Subscription outsidePause_;
};

}  // namespace engine
