// OtherUtil: small helpers without state.
#pragma once

#include <functional>

#include "engine/core/Math.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace Ostrel {

class OtherUtil {
public:
    // True with a chance of `percent` in 100, drawn from the shared generator (0 or less
    // never, 100 or more always).
    static bool Random(int percent);

    // Runs `callback` (when present) on the main thread inside the frame loop once
    // `msec` milliseconds of wall-clock time have passed. Returns at once; no handle,
    // no cancelling, tied to no scene object.
    static void WaitMsec(int msec, std::function<void()> callback);

    // Where the pointer is in the canvas's world space: through `camera` at the canvas's
    // plane distance for a canvas drawn through a camera, the screen position otherwise.
    static engine::Vec3 GetMousePositionOnCanvas(const engine::Canvas* canvas, const engine::Camera* camera);
};

}  // namespace Ostrel
