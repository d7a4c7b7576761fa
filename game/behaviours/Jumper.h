// Jumper: a jump of a set height and a gravity of the actor's own.
//
// The world's gravity is switched off for the body; each tick the actor dispatches,
// Jumper pulls it down itself: harder while the jump button is released (a short hop
// on a tap, a full jump while held). Any contact of the ground sensor re-arms the jump.
#pragma once

#include "engine/core/Ref.h"
#include "game/actor/GameActorComponent.h"
#include "shell/CollisionEventListener.h"

namespace Ostrel::HyperCasualGame {

class Jumper : public GameActorComponent {
public:
    engine::Ref<CollisionEventListener> groundListener;  // relay of the ground sensor
    float GravityOnRising = 1.75f;   // gravity multiplier while the button is held
    float GravityOnFalling = 3.0f;   // gravity multiplier while it is not
    float JumpHeight = 1.8f;         // world units
    bool IsJumpButtonPressed = false;

    void OnCreated() override;
    void OnFixedUpdate() override;

private:
    // Magnitude of the world's vertical gravity times the multiplier the button selects.
    float Gravity() const;
    void Jump();
    void LocalGravity();

    bool isGround = false;  // the sensor reported a contact since the last jump
};

}  // namespace Ostrel::HyperCasualGame
