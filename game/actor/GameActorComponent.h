// GameActorComponent: base of every behaviour that a GameActor drives.
//
// A behaviour never ticks itself: its actor calls OnFixedUpdate while it is not Idle
// and the state hooks on Run, TryGoal, TryDefeat and ResetGame, skipping behaviours
// whose IsStop is set.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace Ostrel::HyperCasualGame {

class GameActor;

class GameActorComponent : public engine::Component {
public:
    // Left out of every dispatch (hooks and ticks) while true. Default false.
    bool IsStop = false;

    void Setup(GameActor& owner);

    // Creation step: fetches rb and col. Overrides call this first.
    void OnCreated() override;

    virtual void OnFixedUpdate() {}
    virtual void OnReset() {}
    virtual void OnStart() {}
    virtual void OnGoal() {}
    virtual void OnDefeated() {}

protected:
    // True when `present`. Otherwise logs one error line (the first time only) naming
    // this behaviour, its object and the missing `reference`, so the caller can skip
    // its step without crashing every tick.
    bool Require(bool present, std::string_view reference);

    engine::Ref<GameActor> actor;
    engine::Ref<engine::Rigidbody> rb;   // on this behaviour's own object, or none
    engine::Ref<engine::BoxCollider> col;  // on this behaviour's own object, or none

private:
    bool reportedMissing = false;
};

}  // namespace Ostrel::HyperCasualGame
