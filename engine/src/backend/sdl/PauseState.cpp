/*
 * Folds several independent reasons to stand still into one outside pause, with a mute kept apart
 * from it. Each setter stores its flag and calls Apply, which works out the whole state anew, so
 * reasons may overlap: a page both hidden and out of view resumes once both have ended.
 */
#include "backend/sdl/PauseState.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/OutsidePause.h"

namespace engine {

PauseState::PauseState(Engine& engine, bool pauseOnFocusLoss)
    : engine_(engine), pauseOnFocusLoss_(pauseOnFocusLoss) {}

PauseState::~PauseState() {
    // With no reason left, Apply takes back a pause or mute still in force; the engine must still
    // be alive here.
    focusLost_ = hidden_ = inBackground_ = outOfView_ = muted_ = false;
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

void PauseState::SetOutOfView(bool outOfView) {
    outOfView_ = outOfView;
    Apply();
}

void PauseState::SetMuted(bool muted) {
    muted_ = muted;
    Apply();
}

void PauseState::Apply() {
    const bool paused = hidden_ || inBackground_ || outOfView_ || (focusLost_ && pauseOnFocusLoss_);
    OutsidePause& outside = engine_.Service<OutsidePause>();
    if (paused != paused_) {
        paused_ = paused;
        if (paused) outside.Pause();
        else outside.Resume();
    }
    // Resuming from outside lets the output go, so a mute is put back after it; the end of
    // a mute leaves the output to the outside's pause.
    silent_ = muted_ || outside.Paused();
    // muting_ still tells of the call before, so the end of a mute gets here once more: unmuted
    // while hidden, silent_ stays true.
    if (muted_ || muting_) engine_.Service<AudioSystem>().Output().SetPaused(silent_);
    muting_ = muted_;
}

}  // namespace engine
