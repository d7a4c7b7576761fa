// AudioSystem: owns the output and gives it its turn once a frame.
#include "engine/audio/AudioSystem.h"

#include "engine/audio/SilentAudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/core/OutsidePause.h"

namespace engine {

// Starts with a silent output on the engine's clock, so there is an output from the beginning, and
// passes pauses from outside on to it. The subscription reads `output_` when a change comes, so it
// also reaches an output set later.
AudioSystem::AudioSystem(Engine& engine)
    : EngineService(engine), output_(std::make_unique<SilentAudioOutput>(engine.Clock())) {
    outsidePause_ = engine.Service<EventHub>().Subscribe<OutsidePauseChanged>(
        "AudioSystem", [this](const OutsidePauseChanged& change) { output_->SetPaused(change.paused); });
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> output) {
    // Null brings the silent output back.
    output_ = output ? std::move(output) : std::make_unique<SilentAudioOutput>(GetEngine().Clock());
    // A new output has missed the earlier pause event and has to be told.
    if (const OutsidePause* pause = GetEngine().FindService<OutsidePause>(); pause && pause->Paused())
        output_->SetPaused(true);
}

void AudioSystem::EndOfFrame() { output_->Update(); }

}  // namespace engine
