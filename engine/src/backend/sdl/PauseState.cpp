#include "backend/sdl/PauseState.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

PauseState::PauseState(Engine& engine, bool pauseOnFocusLoss)
    : engine_(engine), pauseOnFocusLoss_(pauseOnFocusLoss) {}

PauseState::~PauseState() {
    focusLost_ = hidden_ = outOfView_ = muted_ = false;
    Apply();
}

void PauseState::SetFocusLost(bool lost) {
    if (lost && !pauseOnFocusLoss_ && !toldFocusIgnored_) {
        toldFocusIgnored_ = true;
        Log::Info("[sdl] the window lost focus; automation drives this run, so it goes on");
    }
    focusLost_ = lost;
    Apply();
}

void PauseState::SetHidden(bool hidden) {
    hidden_ = hidden;
    Apply();
}

void PauseState::SetOutOfView(bool outOfView) {
    outOfView_ = outOfView;
    Apply();
}

void PauseState::SetMuted(bool muted) {
    muted_ = muted;
    Apply();
}

void PauseState::Apply() {
    const bool paused = hidden_ || outOfView_ || (focusLost_ && pauseOnFocusLoss_);
    const bool silent = paused || muted_;
    if (paused != paused_) {
        paused_ = paused;
        engine_.Clock().paused = paused;
    }
    if (silent != silent_) {
        silent_ = silent;
        engine_.Service<AudioSystem>().Output().SetPaused(silent);
    }
}

}  // namespace engine
