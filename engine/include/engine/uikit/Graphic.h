// Graphic: a UI element that is drawn (image, text label) and can be hit by the pointer.
//
// The drawing order is the canvases' sorting order, then depth-first hierarchy order
// inside a canvas: later siblings and children are drawn over earlier ones. The event
// system hit-tests from the top of that order down. An invisible raycast target (a
// full-screen drag surface) is a graphic with colour alpha 0: it is not seen but is hit.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class UiRect;

class Graphic : public Component {
public:
    Color color{};                  // multiplies the picture; default opaque white
    bool raycastTarget = true;      // the pointer can hit it

    // The element's rectangle (the UiRect on the same object; added when missing).
    UiRect& Rect() const;
    // color.a times the opacity of the UI groups above it: what the renderer uses.
    float EffectiveOpacity() const;
    // Position in this frame's drawing order (0 is drawn first), -1 when not drawn.
    int DrawIndex() const { return drawIndex_; }

    void OnCreated() override;

private:
    friend class UiSystem;
    mutable UiRect* rect_ = nullptr;
    int drawIndex_ = -1;
};

}  // namespace engine
