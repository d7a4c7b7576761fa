/*
 * Makes one virtual camera win by giving it a higher priority than the others. Creation collects
 * the scene's cameras, lowers them all and switches to the default one. Each switch first cuts to
 * a placeholder holding the outgoing pose, and a call deferred by one frame restores the default
 * blend and raises the target. The brain's default blend is therefore changed for a moment and put
 * back in the second step.
 */
#include "presentation/camera/CameraManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "shell/CollectionsUtil.h"
#include "shell/CoroutineCommon.h"

namespace Ostrel::HyperCasualGame {

using engine::VirtualCamera;

void CameraManager::OnCreated() {
    SingletonBehaviour::OnCreated();
    if (!IsAlive()) return;  // another director is registered; this one is going away

    engine::Scene& scene = GetScene();
    brain = scene.FindObjectOfType<engine::CameraBrain>();
    if (!brain) {
        engine::Log::Error(engine::TypeName<CameraManager>() + ": the scene has no camera brain");
        return;
    }
    // Saved before the first switch, which overwrites the brain's value with the cut.
    defaultBlend = brain->defaultBlend;
    cutBlend = {engine::CameraBlendStyle::Cut, 0.0f};
    for (VirtualCamera* camera : scene.FindObjectsOfType<VirtualCamera>()) cameras.emplace_back(camera);
    // Clears priorities set in the scene, which could otherwise compete with the live camera's.
    CollectionsUtil::ForEach(cameras, [](engine::Ref<VirtualCamera>& camera) { camera->priority = InactivePriority; });
    Switch(defaultCameraName);
}

// Created by the first switch, after the cameras were collected, so it cannot be found by name.
VirtualCamera& CameraManager::PlaceHolderCamera() {
    if (!placeHolderCamera) {
        engine::SceneObject& object = GetScene().CreateObject("PlaceHolderCamera", &GetTransform());
        object.GetTransform().SetPosition(engine::Vec3(0.0f));
        placeHolderCamera = object.AddComponent<VirtualCamera>();
    }
    return *placeHolderCamera;
}

void CameraManager::ResetCamera() { Switch(defaultCameraName); }

void CameraManager::Switch(std::string_view cameraName) {
    VirtualCamera* found = nullptr;
    for (const auto& camera : cameras) {
        if (camera && camera->GetSceneObject().Name() == cameraName) {
            found = camera.Get();
            break;
        }
    }
    if (!found) engine::Log::Error(std::string(cameraName) + "が見つかりません");
    // A null result ends in the early return of the other overload.
    Switch(found);
}

void CameraManager::Switch(VirtualCamera* nextVirtualCamera) {
    // While a switch is pending the current camera is the placeholder, so asking again for the
    // same target is not filtered out here.
    if (!nextVirtualCamera || !nextVirtualCamera->IsAlive() || nextVirtualCamera == currentVirtualCamera.Get()) return;
    if (!brain) return;  // the creation step found no brain and said so

    brain->defaultBlend = cutBlend;
    // From the starting value of 200000 the first switch uses 200001, for the placeholder now and
    // for the target one frame later.
    const int nextPriority = ActivePriority + 1;
    // The first switch has no outgoing camera, so the placeholder takes the pose of the target
    // itself.
    VirtualCamera* poseSource = nextVirtualCamera;
    if (VirtualCamera* current = currentVirtualCamera.Get()) {
        poseSource = current;
        current->priority = InactivePriority;
    }
    // Read before the placeholder moves: the source may be the placeholder itself.
    const engine::Vec3 position = poseSource->GetTransform().Position();
    const engine::Quat rotation = poseSource->GetTransform().Rotation();
    VirtualCamera& placeHolder = PlaceHolderCamera();
    placeHolder.GetTransform().SetPosition(position);
    placeHolder.GetTransform().SetRotation(rotation);
    // Must follow the lowering above, because the outgoing camera may be this same placeholder.
    placeHolder.priority = nextPriority;
    currentVirtualCamera = placeHolder;

    if (coroutine) coroutine->Complete();
    // The deferred call outlives objects, so it holds handles, never pointers.
    coroutine = CoroutineCommon::CallWaitForFrame(
        1, [director = engine::Ref<CameraManager>(this), next = engine::Ref<VirtualCamera>(nextVirtualCamera),
            nextPriority] {
            CameraManager* self = director.Get();
            if (!self) return;
            // The blend is restored together with the priority change, so the move from
            // placeholder to target is blended and not cut.
            if (self->brain) self->brain->defaultBlend = self->defaultBlend;
            if (next) next->priority = nextPriority;
            if (self->placeHolderCamera) self->placeHolderCamera->priority = InactivePriority;
            // If the target is gone by now, there is no current camera, and the next switch starts
            // from its own target's pose.
            self->currentVirtualCamera = next;
        });
    ActivePriority = nextPriority;
}

}  // namespace Ostrel::HyperCasualGame
