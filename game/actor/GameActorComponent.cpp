/*
 * Ties a behaviour to its actor and to the body and collider on its own object, and lets
 * subclasses skip a step whose reference is missing.
 */
#include "game/actor/GameActorComponent.h"

#include <fmt/format.h>

#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "game/actor/GameActor.h"

namespace Ostrel::HyperCasualGame {

void GameActorComponent::Setup(GameActor& owner) { actor = owner; }

void GameActorComponent::OnCreated() {
    rb = GetSceneObject().GetComponent<engine::Rigidbody>();
    col = GetSceneObject().GetComponent<engine::BoxCollider>();
}

bool GameActorComponent::Require(bool present, std::string_view reference) {
    if (present) return true;
    // One flag serves all references: after a missing body is logged, a missing label adds no
    // line, but the result is still false.
    if (!reportedMissing) {
        reportedMissing = true;
        engine::Log::Error(fmt::format("{} on '{}' has no {}: its step is skipped",
                                       engine::TypeName(typeid(*this)), GetSceneObject().Name(), reference));
    }
    return false;
}

}  // namespace Ostrel::HyperCasualGame
