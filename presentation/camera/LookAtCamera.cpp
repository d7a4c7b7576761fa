/*
 * Turns the object toward the main camera's position on each fixed tick, with an optional half
 * turn on top.
 */
#include "presentation/camera/LookAtCamera.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "engine/core/Transform.h"

namespace Ostrel::HyperCasualGame {

void LookAtCamera::OnCreated() {
    // Taken once, so a camera that becomes the main one later is not followed.
    mainCamera = engine::Camera::Main();
    if (!mainCamera)
        engine::Log::Error(engine::TypeName<LookAtCamera>() + " on " + GetSceneObject().Name() +
                           ": the scene has no main camera");
}

void LookAtCamera::OnFixedTick(float) {
    const engine::Camera* camera = mainCamera.Get();
    if (!camera) return;
    engine::Transform& own = GetTransform();
    own.LookAt(camera->GetTransform().Position(), engine::Vec3(0.0f, 1.0f, 0.0f));
    static const engine::Quat opposite = engine::math::FromEuler(OppositeVector);
    // LookAt sets the facing afresh each tick, so the 180 degrees do not add up.
    if (isOpposite) own.Rotate(opposite);
}

}  // namespace Ostrel::HyperCasualGame
