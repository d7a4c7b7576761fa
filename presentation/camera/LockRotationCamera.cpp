/*
 * Overwrites locked angles after the Aim stage: with only lockZ set and zRotation 0, angles (10,
 * 350, 5) become (10, 350, 0).
 */
#include "presentation/camera/LockRotationCamera.h"

#include "engine/core/Math.h"

void LockRotationCamera::PostPipelineStage(engine::VirtualCamera&, engine::CameraStage stage,
                                           engine::CameraState& state, float) {
    if (stage != engine::CameraStage::Aim) return;
    engine::Vec3 euler = engine::math::ToEuler(state.rawOrientation);
    if (lockX) euler.x = xRotation;
    if (lockY) euler.y = yRotation;
    if (lockZ) euler.z = zRotation;
    state.rawOrientation = engine::math::FromEuler(euler);
}
