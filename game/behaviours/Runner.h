// Runner: carries the actor forward along +z while it runs, and can knock it back.
//
// The transform is moved directly (not through the rigid body) by runSpeed each fixed
// tick. A knock-back throws the speed negative and lets it regain its value with a
// back-out overshoot; a second knock-back first snaps the speed back to what it was
// before the first, so knock-backs never compound into a lower running speed.
#pragma once

#include "engine/tween/Tween.h"
#include "game/actor/GameActorComponent.h"

namespace Ostrel::HyperCasualGame {

class Runner : public GameActorComponent {
public:
    float runSpeed = 4.0f;  // world units per second along +z; driven while a knock-back runs

    void OnFixedUpdate() override;
    // Starts at -(runSpeed x multiplier) and returns to runSpeed over `duration` seconds.
    void KnockBack(float duration, float multiplier);

private:
    void MoveFront();

    engine::Sequence tween;  // the last knock-back, or none
};

}  // namespace Ostrel::HyperCasualGame
