// GameSoundCues: the game's music and effects, cued by what happens on screen.
//
// The title has its own music and play its own; each starts once the clips are loaded and
// loops until the screen changes.
// Effects follow the run as a player sees it: a tap on any button, watched once a frame;
// a change of phase while the character moves, a pickup, the first clear of a run and its
// failure, each heard on the event hub in the run's own step. It changes nothing in the
// run itself.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventHub.h"
#include "engine/core/Ref.h"

namespace Ostrel {
class BaseView;
}

namespace Ostrel::HyperCasualGame {

class GameSoundCues : public engine::Component {
public:
    // Clip names (addresses in the asset catalogue).
    std::string titleMusic = "bgm_title";
    std::string playMusic = "bgm_main";
    std::string tapSound = "se_tap";
    std::string phaseSounds[3] = {"se_ice", "se_water", "se_cloud"};
    std::string pickupSound = "se_pickup";
    std::string clearSound = "se_clear";
    std::string failSound = "se_miss";

    void OnCreated() override;
    void OnFrame(float deltaTime) override;

private:
    template <class Event, class Handler>
    void On(Handler handler);
    void Play(const std::string& clip);
    void PlayMusic(const std::string& clip);

    const std::string* musicPlaying = nullptr;
    // The view last seen on top and whether it is the play screen, asked once per view.
    engine::Ref<BaseView> shownView;
    bool playScreenShown = false;
    bool pointerHeld = false;
    // The run as its events left it.
    int phase = -1;  // none heard yet
    int score = 0;
    bool moving = false;      // the character is not idle: the reset to water at each title is not news
    bool clearHeard = false;  // since the last reset
    std::vector<engine::Subscription> subscriptions;
};

}  // namespace Ostrel::HyperCasualGame
