#include "backend/sdl/PauseState.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/OutsidePause.h"

namespace engine {

PauseState::PauseState(Engine& engine, bool pauseOnFocusLoss)
    : engine_(engine), pauseOnFocusLoss_(pauseOnFocusLoss) {}

PauseState::~PauseState() {
    focusLost_ = hidden_ = inBackground_ = false;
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

void PauseState::SetInBackground(bool inBackground) {
    inBackground_ = inBackground;
    Apply();
}

void PauseState::Apply() {
    const bool paused = hidden_ || inBackground_ || (focusLost_ && pauseOnFocusLoss_);
    if (paused == paused_) return;
    paused_ = paused;
    OutsidePause& outside = engine_.Service<OutsidePause>();
    if (paused) outside.Pause();
    else outside.Resume();
}

}  // namespace engine
