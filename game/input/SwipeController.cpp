/*
 * Turns pointer drags and arrow keys into sideways pixels, which Steer converts into the mover's
 * destination. Both inputs share the mover's IsTouching; pointerDown and keysSteering remember
 * which of them holds it, so that letting go of one does not end the other.
 */
#include "game/input/SwipeController.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"

namespace Ostrel::HyperCasualGame {

void SwipeController::OnPointerDown(engine::PointerEventData& eventData) {
    pointerDown = true;
    if (mover) mover->IsTouching = true;
    // The first drag is measured from the press, not from where the previous gesture ended.
    currentPosition = eventData.position;
}

void SwipeController::OnDrag(engine::PointerEventData& eventData) {
    if (!mover) return;
    Steer(eventData.position.x - currentPosition.x);
    currentPosition = eventData.position;
}

void SwipeController::OnPointerUp(engine::PointerEventData&) {
    pointerDown = false;
    // With a key still held the touch stays on, and OnFrame clears it when the key is released.
    if (mover && !keysSteering) mover->IsTouching = false;
}

void SwipeController::OnFrame(float deltaTime) {
    if (!mover) return;
    const engine::InputSystem& input = engine::Engine::Current().Service<engine::InputSystem>();
    // Both keys together cancel to 0, which counts as a release.
    const int direction = (input.KeyHeld("Right") ? 1 : 0) - (input.KeyHeld("Left") ? 1 : 0);
    if (direction != 0) {
        keysSteering = true;
        mover->IsTouching = true;
        Steer(static_cast<float>(direction) * KeyDragPixelsPerSecond * deltaTime);
    } else if (keysSteering) {
        keysSteering = false;
        if (!pointerDown) mover->IsTouching = false;
    }
}

void SwipeController::Steer(float travelPixels) {
    // With speed 5, a travel of 40 pixels asks for a point 0.2 units from the mover's present x.
    const engine::Vec3 m = mover->GetTransform().Position();
    mover->DestinationPosition = {m.x + travelPixels * speed * Multiplier, m.y, m.z};
    if (travelPixels != 0.0f && onSteered) onSteered();
}

}  // namespace Ostrel::HyperCasualGame
