// CameraManager: the camera director, the one place that decides which virtual camera is live.
//
// Every managed camera sits at InactivePriority except the live one, which carries the
// latest value of the ever-growing ActivePriority counter. A switch runs in two steps:
// at once, a cut to the director's own still placeholder posed like the outgoing camera;
// one frame later, back to the scene's default blend and up with the next camera, so
// the brain blends from a motionless pose, never from a camera that keeps moving.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/core/Session.h"
#include "shell/KivCoroutine.h"
#include "shell/SingletonBehaviour.h"

namespace Ostrel::HyperCasualGame {

class CameraManager : public SingletonBehaviour<CameraManager> {
public:
    std::string defaultCameraName;  // live after creation and after ResetCamera; set on the object

    static constexpr int InactivePriority = 100000;
    struct Counter {
        int activePriority = 200000;
    };
    // Raised by one on every switch; shared by every director of the engine and never
    // reset while it runs.
    static inline engine::SessionField<&Counter::activePriority> ActivePriority;

    // Switches to the camera named defaultCameraName.
    void ResetCamera();
    // Switches to the first collected camera whose object has exactly this name; an
    // unknown name logs "<name>が見つかりません" and changes nothing.
    void Switch(std::string_view cameraName);
    // Switches to this camera, collected or not; none or the current camera does nothing.
    void Switch(engine::VirtualCamera* nextVirtualCamera);

    // The camera the director last made live: the placeholder while a switch is pending.
    engine::VirtualCamera* CurrentVirtualCamera() const { return currentVirtualCamera.Get(); }

    void OnCreated() override;

private:
    engine::VirtualCamera& PlaceHolderCamera();

    engine::Ref<engine::VirtualCamera> placeHolderCamera;
    engine::Ref<engine::CameraBrain> brain;
    engine::CameraBlendDefinition defaultBlend;
    std::vector<engine::Ref<engine::VirtualCamera>> cameras;  // every active one at creation
    engine::CameraBlendDefinition cutBlend;
    engine::Ref<engine::VirtualCamera> currentVirtualCamera;
    std::shared_ptr<KivCoroutine> coroutine;  // the pending second step of the last switch
};

}  // namespace Ostrel::HyperCasualGame
