#include "engine/camera/VirtualCamera.h"

#include <cmath>

#include "engine/camera/CameraExtension.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/FaultBoundary.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// Share of the remaining way covered in one frame by a lag of `damping` seconds.
float Follow(float damping, float deltaTime) {
    return damping > 0.0f ? 1.0f - std::exp(-deltaTime / damping) : 1.0f;
}
}  // namespace

void VirtualCamera::UpdateState(float deltaTime) {
    Transform& own = GetTransform();
    const bool damp = hasState_;

    const Transform* followed = follow.Get();
    const Vec3 position = followed ? followed->Position() + followOffset : own.Position();
    state_.rawPosition = damp && followed ? glm::mix(state_.rawPosition, position, Follow(followDamping, deltaTime))
                                          : position;
    RunExtensions(CameraStage::Body, deltaTime);

    if (const Transform* target = lookAt.Get()) {
        const Quat aim = math::LookRotation(target->Position() + lookAtOffset - state_.rawPosition);
        state_.rawOrientation = damp ? math::Slerp(state_.rawOrientation, aim, Follow(lookAtDamping, deltaTime)) : aim;
    } else {
        state_.rawOrientation = own.Rotation();
    }
    RunExtensions(CameraStage::Aim, deltaTime);
    RunExtensions(CameraStage::Noise, deltaTime);
    RunExtensions(CameraStage::Finalize, deltaTime);

    own.SetPosition(state_.rawPosition);
    own.SetRotation(state_.rawOrientation);
    hasState_ = true;
}

void VirtualCamera::RunExtensions(CameraStage stage, float deltaTime) {
    const auto& components = GetSceneObject().Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto* extension = dynamic_cast<CameraExtension*>(components[i].get());
        if (extension && extension->IsAlive() && extension->IsActiveAndEnabled())
            InvokeCallback({"PostPipelineStage", extension}, [&] { extension->PostPipelineStage(*this, stage, state_, deltaTime); });
    }
}

void VirtualCamera::JoinSystems() {
    hasState_ = false;
    CameraSystem::Current().virtualCameras_.push_back(this);
}

void VirtualCamera::LeaveSystems() {
    if (auto* system = Engine::Current().FindService<CameraSystem>()) std::erase(system->virtualCameras_, this);
}

}  // namespace engine
