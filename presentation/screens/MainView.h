// MainView: the play screen. Opening it binds the drags to the player and starts the run;
// the first steer puts the steering hint away for good. Its pause button pauses the run.
#pragma once

#include "engine/core/Ref.h"
#include "ui/views/BaseView.h"

namespace Ostrel {
class IgnoreDoubleTapButton;
}

namespace Ostrel::HyperCasualGame {

class SteerHint;
class SwipeController;

class MainView : public BaseView {
public:
    engine::Ref<SwipeController> swipeController;    // set on the template
    engine::Ref<SteerHint> steerHint;                // set on the template
    engine::Ref<IgnoreDoubleTapButton> pauseButton;  // set on the template

    void OnCreated() override;
    void OnStartOpen() override;
    // Views swap under the fade's full cover: the score appears and goes unseen.
    void OnEnabled() override;
    void OnDisabled() override;

private:
    static void ShowScore(bool shown);
};

}  // namespace Ostrel::HyperCasualGame
