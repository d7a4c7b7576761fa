// Graphic: a UI element that is drawn (image, text label) and can be hit by the pointer.
//
// The drawing order is the canvases' sorting order, then depth-first hierarchy order
// inside a canvas: later siblings and children are drawn over earlier ones. The event
// system hit-tests from the top of that order down. An invisible raycast target (a
// full-screen drag surface) is a graphic with colour alpha 0: it is not seen but is hit.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Canvas;
class UiRect;

class Graphic : public Component {
public:
    Graphic* AsGraphic() override { return this; }

    Color color{};                  // multiplies the picture; default opaque white
    bool raycastTarget = true;      // the pointer can hit it

    // The element's rectangle (the UiRect on the same object; added when missing).
    UiRect& Rect() const;
    // color.a times the opacity of the UI groups above it: what the renderer uses.
    float EffectiveOpacity() const;
    // The root canvas it was drawn on in the latest drawing order (UiSystem::DrawOrder),
    // valid for that frame only.
    Canvas* DrawCanvas() const { return drawCanvas_; }
    // Its rectangle's corners in screen pixels as of that drawing order: bottom left,
    // top left, top right, bottom right. What the renderer draws and the pointer hits.
    const std::array<Vec2, 4>& ScreenQuad() const { return screenQuad_; }

    void OnCreated() override;

private:
    friend class UiSystem;
    mutable Ref<UiRect> rect_;
    Canvas* drawCanvas_ = nullptr;
    std::array<Vec2, 4> screenQuad_{};
};

}  // namespace engine
