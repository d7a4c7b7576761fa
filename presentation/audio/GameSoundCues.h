// GameSoundCues: the game's music and effects, cued by what happens on screen.
//
// The music starts once the clips are loaded and loops for as long as the game runs.
// Effects follow the run as a player sees it: a tap on any button, a change of phase, a
// pickup, the clear banner and the failure dialog. It watches, once a frame, and changes
// nothing in the run itself.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Ostrel::HyperCasualGame {

class GameSoundCues : public engine::Component {
public:
    // Clip names (addresses in the asset catalogue).
    std::string music = "bgm_main";
    std::string tapSound = "se_tap";
    std::string phaseSound = "se_tap";
    std::string pickupSound = "se_tap";
    std::string clearSound = "se_clear";
    std::string failSound = "se_miss";

    void OnFrame(float deltaTime) override;

private:
    void Play(const std::string& clip);

    bool musicStarted = false;
    int phase = -1;
    int score = 0;
    bool bannerShown = false;
    bool resultShown = false;
    bool pointerHeld = false;
};

}  // namespace Ostrel::HyperCasualGame
