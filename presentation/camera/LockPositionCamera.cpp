/*
 * Overwrites locked coordinates after the Body stage: with only lockX set and xPosition 2, (5, 1,
 * 8) becomes (2, 1, 8).
 */
#include "presentation/camera/LockPositionCamera.h"

void LockPositionCamera::PostPipelineStage(engine::VirtualCamera&, engine::CameraStage stage,
                                           engine::CameraState& state, float) {
    if (stage != engine::CameraStage::Body) return;
    if (lockX) state.rawPosition.x = xPosition;
    if (lockY) state.rawPosition.y = yPosition;
    if (lockZ) state.rawPosition.z = zPosition;
}
