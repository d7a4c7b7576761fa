// GameActorBranch: marks a child object of an actor with the actor it belongs to.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Ostrel::HyperCasualGame {

class GameActor;

class GameActorBranch : public engine::Component {
public:
    // The owning actor; set by the actor at its creation (if this object was active
    // then) or by Setup. None otherwise.
    GameActor* Actor() const { return actor.Get(); }
    void Setup(GameActor& owner) { actor = owner; }

private:
    engine::Ref<GameActor> actor;
};

}  // namespace Ostrel::HyperCasualGame
