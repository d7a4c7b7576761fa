/*
 * Holds the actor's state and passes ticks and state changes on to the behaviours gathered at
 * creation. A transition goes through SetState, which publishes the change, and then
 * DispatchToWorking calls the matching hook; Stop ends after the first step. Subscribers are
 * therefore told of a change before the behaviours' hooks run. OnCreated has to come first, as it
 * records the reset position and fills the list.
 */
#include "game/actor/GameActor.h"

#include "engine/core/EventHub.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/RunEvents.h"
#include "game/actor/GameActorBranch.h"

namespace Ostrel::HyperCasualGame {

void GameActor::OnCreated() {
    defaultPosition = GetTransform().Position();
    for (GameActorComponent* behaviour : GetSceneObject().GetComponents<GameActorComponent>()) {
        gameActorComponents.emplace_back(behaviour);
        behaviour->Setup(*this);
    }
    for (GameActorBranch* branch : GetSceneObject().GetComponentsInChildren<GameActorBranch>()) branch->Setup(*this);
}

void GameActor::OnFixedTick(float) {
    if (state == ActorState::Idle) return;
    DispatchToWorking(&GameActorComponent::OnFixedUpdate);
}

void GameActor::Stop() { SetState(ActorState::Idle); }

void GameActor::Run() {
    SetState(ActorState::Running);
    DispatchToWorking(&GameActorComponent::OnStart);
}

bool GameActor::TryDefeat() {
    if (state != ActorState::Running) return false;
    SetState(ActorState::Idle);
    DispatchToWorking(&GameActorComponent::OnDefeated);
    return true;
}

bool GameActor::TryGoal() {
    if (state != ActorState::Running) return false;
    SetState(ActorState::Goal);
    DispatchToWorking(&GameActorComponent::OnGoal);
    return true;
}

void GameActor::ResetGame() {
    GetTransform().SetPosition(defaultPosition);
    SetState(ActorState::Idle);
    DispatchToWorking(&GameActorComponent::OnReset);
}

void GameActor::SetState(ActorState next) {
    // Run on a Running actor returns here without an event, yet its OnStart hooks are still
    // called.
    if (next == state) return;
    state = next;
    engine::EventHub::Current().Publish(ActorStateChanged{next});
}

void GameActor::DispatchToWorking(Hook hook) {
    std::vector<GameActorComponent*> nested;
    // A hook may dispatch again: if a tick's hook calls TryDefeat, the inner call finds
    // dispatching true and fills its own vector, leaving the one being walked intact. Only the
    // outermost call lowers the flag.
    std::vector<GameActorComponent*>& working = dispatching ? nested : workingBuffer;
    const bool outermost = !dispatching;
    dispatching = true;

    working.clear();
    for (const auto& component : gameActorComponents) {
        GameActorComponent* behaviour = component.Get();
        if (behaviour && !behaviour->IsStop) working.push_back(behaviour);
    }
    // Destruction is carried out at the end of the frame, so the pointers stay valid
    // for the whole dispatch; one destroyed by an earlier hook is skipped.
    for (GameActorComponent* behaviour : working)
        if (behaviour->IsAlive()) (behaviour->*hook)();

    if (outermost) dispatching = false;
}

}  // namespace Ostrel::HyperCasualGame
