/*
 * Converts pointer positions through the main camera into the mover's destination, using
 * cameraDistance as the depth. UpdateCameraDistance measures that distance and books its own next
 * call; both OnCreated and Setup start it. While the mover or the camera is absent the calls go on
 * without measuring, and pointer positions are dropped.
 */
#include "game/input/TouchPositionController.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "shell/CoroutineCommon.h"

namespace Ostrel::HyperCasualGame {

void TouchPositionController::OnCreated() {
    // The base hooks up the relay; without this call no pointer event would arrive here.
    SteeringController::OnCreated();
    mainCamera = engine::Camera::Main();
    if (!mainCamera)
        engine::Log::Error(fmt::format("{} on '{}': there is no main camera, touches will not steer",
                                       engine::TypeName<TouchPositionController>(), GetSceneObject().Name()));
    UpdateCameraDistance();
}

void TouchPositionController::Setup(HorizontalMover& boundMover) {
    // The mover must be bound first, because the measurement below reads its position.
    SteeringController::Setup(boundMover);
    UpdateCameraDistance();
}

void TouchPositionController::UpdateCameraDistance() {
    // Returning before the next call is booked ends the chain for a controller that is no longer
    // alive.
    if (!IsAlive()) return;
    if (mover && mainCamera)
        cameraDistance = glm::distance(mainCamera->GetTransform().Position(), mover->GetTransform().Position());
    // Cancels the pending call before booking another; otherwise Setup would start a second chain
    // beside the one from OnCreated.
    if (coroutine) coroutine->Kill();
    // The call outlives this controller, so it holds a weak handle.
    coroutine = CoroutineCommon::CallWaitForSeconds(RemeasureSeconds, [self = engine::Ref<TouchPositionController>(this)] {
        if (TouchPositionController* controller = self.Get()) controller->UpdateCameraDistance();
    });
}

void TouchPositionController::SetHorizontalPosition(const engine::Vec3& pointer) {
    if (!mover || !mainCamera) return;
    mover->DestinationPosition = mainCamera->ScreenToWorldPoint({pointer.x, pointer.y, cameraDistance});
}

void TouchPositionController::OnPointerDown(engine::PointerEventData& eventData) {
    // A press steers at once, without waiting for a drag.
    if (mover) mover->IsTouching = true;
    SetHorizontalPosition({eventData.position, 0.0f});
}

void TouchPositionController::OnDrag(engine::PointerEventData& eventData) {
    SetHorizontalPosition({eventData.position, 0.0f});
}

void TouchPositionController::OnPointerUp(engine::PointerEventData&) {
    if (mover) mover->IsTouching = false;
}

}  // namespace Ostrel::HyperCasualGame
