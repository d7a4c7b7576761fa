/*
 * Works out a virtual camera's pose each frame: position from the followed target, then rotation
 * from the look-at target, with extensions run after each stage. The result is kept in state_,
 * which CameraBrain reads, and is also written to the camera's own transform. state_ doubles as
 * the starting point for the next frame's damping. A camera without targets or hooks can take the
 * shorter path of ShowOwnPlacement, which remembers its recent answers.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraExtension.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/FaultBoundary.h"
#include "engine/core/SceneObject.h"

namespace engine {

void VirtualCamera::RunPipeline(const CameraSystem& system, float deltaTime) {
    Transform& own = GetTransform();
    const Transform* followed = follow.Get();
    // Only a hook can add a hook, so a camera with none now has none until this update ends.
    const bool hooked = MayRunExtensions(system);
    // The first update after joining has no earlier pose to damp from, so it snaps to the target.
    const bool damp = hasState_;

    const Vec3 followedPosition = followed ? followed->Position() : Vec3(0.0f);
    const Vec3 position = followed ? followedPosition + followOffset : own.Position();
    // The share is the part of the remaining way covered this frame: from x = 0 towards 8, a share
    // of 0.25 gives 2. followOffset is added in world axes and does not turn with the target.
    state_.rawPosition =
        damp && followed ? glm::mix(state_.rawPosition, position, followShare_(followDamping, deltaTime)) : position;
    if (hooked) RunExtensions(system, CameraStage::Body, deltaTime);

    if (const Transform* target = lookAt.Get()) {
        // Without hooks nothing has moved since the body stage read the followed target.
        const Vec3 targetPosition = target == followed && !hooked ? followedPosition : target->Position();
        // Aims from the damped position, after the Body hooks, so the target stays in view while
        // the camera still lags behind.
        const Vec3 forward = targetPosition + lookAtOffset - state_.rawPosition;
        state_.rawOrientation = damp ? turn_(forward, state_.rawOrientation, lookAtShare_(lookAtDamping, deltaTime))
                                     : math::LookRotation(forward);
    } else {
        state_.rawOrientation = own.Rotation();
    }
    if (hooked) {
        RunExtensions(system, CameraStage::Aim, deltaTime);
        RunExtensions(system, CameraStage::Noise, deltaTime);
        RunExtensions(system, CameraStage::Finalize, deltaTime);
    }

    own.SetPosition(state_.rawPosition);
    own.SetRotation(state_.rawOrientation);
    hasState_ = true;
}

Quat VirtualCamera::TurnTowards(const Vec3& forward, const Quat& from, float share) {
    return math::Slerp(from, math::LookRotation(forward), share);
}

// Compares bits, with no tolerance, so a remembered answer is reused only for exactly the same
// input. The parent's stamp stands for its world pose.
bool VirtualCamera::Placement::operator==(const Placement& other) const {
    return parent == other.parent && parentStamp == other.parentStamp &&
           math::SameBits(localPosition, other.localPosition) && math::SameBits(localRotation, other.localRotation);
}

VirtualCamera::Placement VirtualCamera::PlacementOf(const Transform& transform) {
    const Transform* parent = transform.Parent();
    return {parent, parent ? parent->WorldChangeStamp() : 0, transform.LocalPosition(), transform.LocalRotation()};
}

// The pipeline without targets or hooks: the pose is the transform's own, written back.
void VirtualCamera::ShowOwnPlacement(Transform& own) {
    const Placement from = PlacementOf(own);
    hasState_ = true;
    // Writing a world pose back can round the local one, so the next frame may start from a
    // slightly different placement. Two remembered answers cover a pose that alternates between
    // two placements.
    for (const StillAnswer& answer : stillAnswers_) {
        if (!answer.known || !(answer.from == from)) continue;
        state_ = answer.state;
        own.SetLocalPosition(answer.localPosition);
        own.SetLocalRotation(answer.localRotation);
        return;
    }
    state_ = {own.Position(), own.Rotation()};
    own.SetPosition(state_.rawPosition);
    own.SetRotation(state_.rawOrientation);
    stillAnswers_[stillOldest_] = {true, from, state_, own.LocalPosition(), own.LocalRotation()};
    // Flips between 0 and 1, so the next miss overwrites the older answer.
    stillOldest_ = 1 - stillOldest_;
}

void VirtualCamera::RunExtensions(const CameraSystem& system, CameraStage stage, float deltaTime) {
    // The counter rises whenever an extension joins, so the component list is searched again only
    // then. Extensions run in component order.
    if (extensionsListed_ != system.extensionsChanged_) {
        extensions_.clear();
        for (const auto& component : GetSceneObject().Components())
            if (auto* extension = dynamic_cast<CameraExtension*>(component.get())) extensions_.emplace_back(extension);
        extensionsListed_ = system.extensionsChanged_;
    }
    // A hook that joins during this loop is picked up by the next call, which rebuilds the list at
    // its start. A handle may be empty by now, hence the check.
    for (std::size_t i = 0; i < extensions_.size(); ++i) {
        CameraExtension* extension = extensions_[i].Get();
        if (extension && extension->IsActiveAndEnabled())
            InvokeCallback({"PostPipelineStage", extension}, [&] { extension->PostPipelineStage(*this, stage, state_, deltaTime); });
    }
}

void VirtualCamera::JoinSystems() {
    // Forgets the old pose, so a camera enabled again does not glide in from where it last was.
    hasState_ = false;
    CameraSystem::Current().virtualCameras_.push_back(this);
}

void VirtualCamera::LeaveSystems() {
    if (auto* system = Engine::Current().FindService<CameraSystem>()) std::erase(system->virtualCameras_, this);
}

// One that stops taking part needs no notice: the lists hold handles and ask each
// hook whether it is active.
void CameraExtension::JoinSystems() { ++CameraSystem::Current().extensionsChanged_; }

}  // namespace engine
