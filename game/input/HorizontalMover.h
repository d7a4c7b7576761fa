// HorizontalMover: steers the running actor sideways to where the controller asks,
// stopping it against the course's side walls.
//
// Each fixed tick while Running and a pointer is down, the actor jumps to the x of
// DestinationPosition unless a ray cast along the way meets a wall (layer 30) within the
// actor's half width beyond it; then the actor's side ends flush with the wall's face.
#pragma once

#include "engine/core/Math.h"
#include "game/actor/GameActorComponent.h"

namespace Ostrel::HyperCasualGame {

class HorizontalMover : public GameActorComponent {
public:
    static constexpr int WallLayer = 30;

    bool IsTouching = false;                     // a pointer is down on the bound controller
    engine::Vec3 DestinationPosition{0.0f};      // world position asked for; only x is used

    void OnFixedUpdate() override;

private:
    void ControllPlayer();
};

}  // namespace Ostrel::HyperCasualGame
