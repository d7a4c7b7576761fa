// GameActor: the player's character as a small state machine driving its behaviours.
//
// The behaviours (GameActorComponent) on the actor's own object are gathered once at
// creation, in the object's order, and receive the fixed tick only through the actor,
// and only while it is not Idle. Every state change is made before the hooks run, so
// a hook sees the new state, and is published on the event hub (ActorStateChanged).
#pragma once

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/actor/GameActorComponent.h"

namespace Ostrel::HyperCasualGame {

class GameActor : public engine::Component {
public:
    enum class ActorState : std::int32_t { Idle = 0, Running = 1, Goal = 2 };

    ActorState State() const { return state; }

    // The first gathered behaviour whose run-time type is exactly T (a subclass of T
    // does not match), stopped or not; none when there is none or it was destroyed.
    template <class T>
    T* GetGameActorComponent() const;

    void Stop();  // Idle, no hooks
    void Run();   // Running from any state, then OnStart
    bool TryDefeat();  // Running only: Idle, then OnDefeated
    bool TryGoal();    // Running only: Goal, then OnGoal
    // Back to the world position recorded at creation, Idle, then OnReset. Rotation and
    // velocity are left as they are.
    void ResetGame();

    void OnCreated() override;
    void OnFixedTick(float fixedDeltaTime) override;

private:
    using Hook = void (GameActorComponent::*)();
    void SetState(ActorState next);
    // Calls `hook` on a snapshot of the behaviours not stopped at the moment of the
    // call, so IsStop changes made by a hook take effect from the next dispatch.
    void DispatchToWorking(Hook hook);

    ActorState state = ActorState::Idle;
    std::vector<engine::Ref<GameActorComponent>> gameActorComponents;
    engine::Vec3 defaultPosition{0.0f};
    // Reused snapshot storage, so a steady tick allocates nothing; a dispatch nested in
    // a hook uses its own.
    std::vector<GameActorComponent*> workingBuffer;
    bool dispatching = false;
};

template <class T>
T* GameActor::GetGameActorComponent() const {
    for (const auto& component : gameActorComponents) {
        GameActorComponent* behaviour = component.Get();
        if (behaviour && typeid(*behaviour) == typeid(T)) return static_cast<T*>(behaviour);
    }
    return nullptr;
}

}  // namespace Ostrel::HyperCasualGame
