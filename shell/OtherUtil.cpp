/*
 * Stateless shortcuts to engine services; the timer and the pointer are looked up in the current
 * Engine on each call.
 */
#include "shell/OtherUtil.h"

#include "engine/core/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/uikit/Canvas.h"
#include "engine/routine/WallClockTimer.h"

namespace Ostrel {

// The strict comparison keeps 0 from ever passing; with 30, draws 0 to 29 pass.
bool OtherUtil::Random(int percent) { return engine::Random::Range(0, 100) < percent; }

void OtherUtil::WaitMsec(int msec, std::function<void()> callback) {
    engine::Engine::Current().Service<engine::WallClockTimer>().After(msec, std::move(callback));
}

engine::Vec3 OtherUtil::GetMousePositionOnCanvas(const engine::Canvas* canvas, const engine::Camera* camera) {
    const engine::Vec2 pointer = engine::Engine::Current().Service<engine::InputSystem>().PointerPosition();
    const engine::Vec3 screen(pointer.x, pointer.y, 0.0f);
    // The conversion takes its depth from z, hence the plane distance there. A null canvas or
    // camera falls through to the screen position.
    if (canvas && camera && canvas->renderMode == engine::CanvasRenderMode::CameraSpace)
        return camera->ScreenToWorldPoint(engine::Vec3(screen.x, screen.y, canvas->planeDistance));
    return screen;
}

}  // namespace Ostrel
