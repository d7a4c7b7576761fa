// GameSoundCues: the game's music and effects, cued by what happens on screen.
//
// The title has its own music and play its own; each starts once the clips are loaded and
// loops until the screen changes.
// Effects follow the run as a player sees it: a tap on any button, a change of phase, a
// pickup and the clear banner, watched once a frame; a failure, heard in its own step. It
// changes nothing in the run itself.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventHub.h"
#include "engine/core/Ref.h"

namespace Ostrel {
class BaseView;
}

namespace Ostrel::HyperCasualGame {

class GameActor;
class GameManager;
class ResultViewLayout;
class TempManager;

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
    void Play(const std::string& clip);
    void PlayMusic(const std::string& clip);

    // The temperature of `actor`, looked up once per actor.
    const TempManager* TemperatureOf(GameActor& actor);

    const std::string* musicPlaying = nullptr;
    // The view last seen on top and whether it is the play screen, asked once per view.
    engine::Ref<BaseView> shownView;
    bool playScreenShown = false;
    // The managers it watches, kept between their registry's reads.
    engine::Ref<GameManager> watchedGame;
    engine::Ref<ResultViewLayout> watchedBanner;
    engine::Ref<GameActor> watchedActor;
    engine::Ref<TempManager> watchedTemperature;
    int phase = -1;
    int score = 0;
    bool bannerShown = false;
    bool pointerHeld = false;
    engine::Subscription onFailed;
};

}  // namespace Ostrel::HyperCasualGame
