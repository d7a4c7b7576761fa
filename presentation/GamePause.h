// GamePause: the pause of a run in play.
//
// Pausing opens the pause dialog, holds game time (FrameClock::gameTimeHeld) and holds the
// music; the dialog's resume closes it and lets both go on. Its back-to-title changes to
// the title while game time is still held, so the run cannot meet anything on the way,
// and the title's reset of the run lets go.
//
// A pause from outside (OutsidePause: a hidden window, a lost focus, an ad, a portal)
// while a run is in play opens the same dialog, so the game the outside gives back waits
// for the player's tap instead of going on under the player's finger.
#pragma once

#include <vector>

#include "engine/core/EventHub.h"
#include "engine/core/Ref.h"
#include "shell/SingletonBehaviour.h"

namespace Ostrel {
class HcgPauseModal;
}

namespace Ostrel::HyperCasualGame {

// Published on the engine's event hub: the player's run is paused (its dialog opened), and
// the player's tap on its resume lets it go on. A run left for the title from the dialog
// is reset, not resumed.
struct RunPaused {};
struct RunResumed {};

class GamePause : public SingletonBehaviour<GamePause> {
public:
    // Opens the pause dialog and holds the game, when a run is in play and it is not
    // paused already.
    static void Pause();
    static bool IsPaused();

    void OnCreated() override;
    void OnDestroyed() override;

private:
    // The play screen is up and the character has not stopped.
    static bool RunInPlay();
    void Hold(bool hold);
    void Resume();

    std::vector<engine::Subscription> subscriptions;
    engine::Ref<HcgPauseModal> dialog;
    bool held = false;
};

}  // namespace Ostrel::HyperCasualGame
