/*
 * Turns the requested x into one position change per fixed tick, keeping the actor's own height
 * and depth and shortening the move where a wall is hit.
 */
#include "game/input/HorizontalMover.h"

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "game/actor/GameActor.h"

namespace Ostrel::HyperCasualGame {

void HorizontalMover::OnFixedUpdate() {
    if (actor->State() != GameActor::ActorState::Running) return;
    ControllPlayer();
}

void HorizontalMover::ControllPlayer() {
    if (!IsTouching) return;
    if (!Require(static_cast<bool>(col), "box collider")) return;

    engine::Transform& transform = actor->GetTransform();
    const engine::Vec3 p = transform.Position();
    const engine::Vec3 target{DestinationPosition.x, p.y, p.z};
    const float dx = target.x - p.x;
    const float distance = glm::length(target - p);
    // Avoids a division by zero when the actor already stands at the target.
    const engine::Vec3 direction = distance > 0.00001f ? (target - p) / distance : engine::Vec3(0.0f);
    const float halfWidth = 0.5f * col->Size().x;

    engine::RaycastHit hit;
    engine::Vec3 next = target;
    // The ray starts at the actor's centre, so the half width is added to find walls that only its
    // side would reach. From 0 to 1.8 with half width 0.5, the ray is 2.3 long; a wall face at 2
    // is hit and the centre stops at 1.5.
    if (engine::PhysicsWorld::Current().Raycast(p, direction, hit, distance + halfWidth, 1u << WallLayer)) {
        next = hit.point;
        next.x += dx <= 0.0f ? halfWidth : -halfWidth;
    }
    transform.SetPosition(next);
}

}  // namespace Ostrel::HyperCasualGame
