// PauseState: whether a host's game stands still, and why.
//
// A window or page pauses while it is hidden (minimised, a background tab), while the app
// is in the background (a phone's home screen, another app in front), while what embeds
// the page says it is out of view and, for a player, while it has lost focus: it pauses
// the game from outside (OutsidePause), which stops the frame clock and the audio output
// and lets the game hold itself. A muted page runs on in silence.
// A run driven by automation is not paused by focus changes: nobody is there to give
// focus back, and a run that waits for it never ends. While Paused() the host draws
// nothing, steps nothing and sleeps until an event comes.
#pragma once

namespace engine {

class Engine;

class PauseState {
public:
    // `pauseOnFocusLoss`: false for runs driven by automation.
    PauseState(Engine& engine, bool pauseOnFocusLoss);
    ~PauseState();  // the clock and audio run again
    PauseState(const PauseState&) = delete;
    PauseState& operator=(const PauseState&) = delete;

    void SetFocusLost(bool lost);
    void SetHidden(bool hidden);
    void SetInBackground(bool inBackground);
    // Told by what embeds the page, beside its own visibility.
    void SetOutOfView(bool outOfView);
    void SetMuted(bool muted);
    bool Paused() const { return paused_; }
    bool Silent() const { return silent_; }

private:
    void Apply();

    Engine& engine_;
    bool pauseOnFocusLoss_;
    bool focusLost_ = false;
    bool hidden_ = false;
    bool inBackground_ = false;
    bool outOfView_ = false;
    bool muted_ = false;
    bool paused_ = false;
    bool silent_ = false;
    bool muting_ = false;  // the output was paused for a mute
    bool toldFocusIgnored_ = false;
};

}  // namespace engine
