// VirtualCamera: a candidate pose for the main camera, chosen by priority.
//
// Each late stage the virtual camera a brain shows computes its state (and so does every
// active one whose `standbyUpdate` is Always): the body stage takes
// the follow target's position plus `followOffset` (world space), or its own position
// without a target; the aim stage looks at the look-at target's position plus
// `lookAtOffset`, or keeps its own rotation without one. Damping eases towards those
// values (time constants in seconds; 0 is rigid). Post-stage hooks (CameraExtension on
// the same object) run after each stage; the result is written to the camera's own
// transform, so its world position and rotation are the state it shows. A camera on
// standby keeps the pose it computed last; when it comes back it starts afresh, without
// easing from that old pose.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/camera/CameraExtension.h"
#include "engine/camera/CameraState.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/MathMemo.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

enum class StandbyUpdate {
    Never,  // only while a brain shows it
    Always  // every late stage, shown or not
};

class VirtualCamera : public Component {
public:
    StandbyUpdate standbyUpdate = StandbyUpdate::Never;
    int priority = 10;               // the live camera is the active one with the highest
    Ref<Transform> follow;           // none: the camera stays where its transform is
    Vec3 followOffset{0.0f};         // world units from the follow target
    float followDamping = 0.0f;      // seconds
    Ref<Transform> lookAt;           // none: the camera keeps its transform's rotation
    Vec3 lookAtOffset{0.0f};         // world units from the look-at target
    float lookAtDamping = 0.0f;      // seconds

    const CameraState& State() const { return state_; }

private:
    friend class CameraSystem;
    friend class CameraBrain;
    // Runs the pipeline for this late stage, unless it ran already.
    void UpdateOnce(const CameraSystem& system, float deltaTime);
    void UpdateState(const CameraSystem& system, float deltaTime);
    void RunPipeline(const CameraSystem& system, float deltaTime);
    void JoinSystems() final;
    void LeaveSystems() final;
    void RunExtensions(const CameraSystem& system, CameraStage stage, float deltaTime);
    // False while the list is known to be empty.
    bool MayRunExtensions(const CameraSystem& system) const {
        return extensionsListed_ != system.extensionsChanged_ || !extensions_.empty();
    }

    CameraState state_;
    bool hasState_ = false;
    std::uint64_t updatedInStage_ = 0;  // the camera system's late stage it ran in last
    // This object's extensions, in component order, as of extensionsListed_.
    std::vector<Ref<CameraExtension>> extensions_;
    std::uint64_t extensionsListed_ = ~std::uint64_t{0};

    // The orientation `share` of the way from `from` to looking along `forward`.
    static Quat TurnTowards(const Vec3& forward, const Quat& from, float share);
    // Most frames ask the same of these as the frame before: a steady frame time, a
    // target that keeps its place in the view.
    math::Memo<&math::DampingShare> followShare_;
    math::Memo<&math::DampingShare> lookAtShare_;
    math::Memo<&VirtualCamera::TurnTowards> turn_;

    // A camera with no targets and no hooks reads its placement back and writes it again:
    // the answer depends on that placement and its parent's alone, and repeats within two
    // frames (renormalising a rotation can flip its last bit back and forth), so the last
    // two answers are kept.
    struct Placement {
        const Transform* parent = nullptr;
        std::uint64_t parentStamp = 0;  // the parent's world change stamp
        Vec3 localPosition{0.0f};
        Quat localRotation = math::Identity;
        bool operator==(const Placement& other) const;
    };
    struct StillAnswer {
        bool known = false;
        Placement from;
        CameraState state;
        Vec3 localPosition{0.0f};  // written
        Quat localRotation = math::Identity;
    };
    static Placement PlacementOf(const Transform& transform);
    void ShowOwnPlacement(Transform& own);
    std::array<StillAnswer, 2> stillAnswers_;
    std::size_t stillOldest_ = 0;  // the one the next new answer replaces
};

inline void VirtualCamera::UpdateOnce(const CameraSystem& system, float deltaTime) {
    if (updatedInStage_ == system.lateStages_) return;
    if (updatedInStage_ + 1 != system.lateStages_) hasState_ = false;  // back from standby
    updatedInStage_ = system.lateStages_;
    UpdateState(system, deltaTime);
}

// Inline, so that a camera with nothing to follow costs the camera system no second call.
inline void VirtualCamera::UpdateState(const CameraSystem& system, float deltaTime) {
    if (!follow && !lookAt && !MayRunExtensions(system))
        ShowOwnPlacement(GetTransform());
    else
        RunPipeline(system, deltaTime);
}

}  // namespace engine
