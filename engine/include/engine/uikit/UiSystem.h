// UiSystem: the engine service of the UI toolkit.
//
// In the input stage it fits every enabled canvas to the device's screen
// (DeviceInfo::Current()), rebuilds the drawing order and runs the event system over the
// frame's input. The renderer reads DrawOrder() (after calling Refresh(), so that what
// the frame built is there too): graphics bottom first, with their rectangles' screen
// corners, colour and effective opacity. Hit tests use the screen corners of the latest
// refresh, as the renderer does.
#pragma once

#include <array>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Math.h"
#include "engine/uikit/EventSystem.h"
#include "engine/uikit/UiRect.h"

namespace engine {

class Canvas;
class Graphic;

class UiSystem : public EngineService {
public:
    static constexpr ServiceSlot Slot = ServiceSlot::Ui;
    explicit UiSystem(Engine& engine);

    EventSystem& Events() { return events_; }
    // Fits the canvases and rebuilds the drawing order.
    void Refresh();
    // Every graphic drawn this frame, bottom first.
    const std::vector<Graphic*>& DrawOrder() const { return drawOrder_; }
    // Root canvases, enabled, in drawing order (sortingOrder, then creation).
    const std::vector<Canvas*>& Canvases() const { return sortedCanvases_; }
    // The topmost graphic under a screen point that the pointer can hit, or null.
    Graphic* Raycast(Vec2 screenPoint) const;
    Vec2 ScreenSize() const;

    void InputStage() override;

private:
    friend class Canvas;
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // Walks the tree under a root canvas, carrying the parent's world matrix and rectangle
    // down so that each element costs one matrix product.
    void Collect(SceneObject& object, Canvas& canvas, const Mat4& parentWorld, const UiRectArea& parentArea);

    EventSystem events_;
    std::vector<Canvas*> canvases_;       // registration order
    std::vector<Canvas*> sortedCanvases_;
    std::vector<Graphic*> drawOrder_;
    struct HitShape {
        std::array<Vec2, 4> quad;  // screen corners
        Vec2 min, max;             // their bounds
    };
    std::vector<HitShape> hitShapes_;  // of drawOrder_, in step with it
};

}  // namespace engine
