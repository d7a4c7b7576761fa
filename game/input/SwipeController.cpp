#include "game/input/SwipeController.h"

#include "engine/core/Transform.h"

namespace Ostrel::HyperCasualGame {

void SwipeController::OnPointerDown(engine::PointerEventData& eventData) {
    if (mover) mover->IsTouching = true;
    currentPosition = eventData.position;
}

void SwipeController::OnDrag(engine::PointerEventData& eventData) {
    if (!mover) return;
    const engine::Vec3 m = mover->GetTransform().Position();
    const float travel = eventData.position.x - currentPosition.x;
    mover->DestinationPosition = {m.x + travel * speed * Multiplier, m.y, m.z};
    currentPosition = eventData.position;
}

void SwipeController::OnPointerUp(engine::PointerEventData&) {
    if (mover) mover->IsTouching = false;
}

}  // namespace Ostrel::HyperCasualGame
