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
class UiSystem;

class Image;
class TextLabel;

class Graphic : public Component {
public:
    Graphic() = default;
    ~Graphic() override;
    // What the renderer draws it as, without a dynamic_cast: the image or label it is.
    virtual const Image* AsImage() const { return nullptr; }
    virtual const TextLabel* AsTextLabel() const { return nullptr; }

    Color color{};                  // multiplies the picture; default opaque white
    bool raycastTarget = true;      // the pointer can hit it

    // The element's rectangle (the UiRect on the same object; added when missing).
    UiRect& Rect() const;
    // color.a times the opacity of the UI groups above it: what the renderer uses.
    float EffectiveOpacity() const;
    // The root canvas it was drawn on in the latest drawing order (UiSystem::DrawOrder),
    // valid for that frame only.
    Canvas* DrawCanvas() const { return drawCanvas_; }
    // Its rectangle's corners in screen pixels as of the latest UiSystem::Refresh: bottom
    // left, top left, top right, bottom right. What the renderer draws and the pointer
    // hits (the input stage brings them up to date only for raycast targets).
    const std::array<Vec2, 4>& ScreenQuad() const { return screenQuad_; }
    // The nearest canvas on it or a parent, and its rectangle's size (canvas units), as
    // of that drawing order: how the renderer sizes text.
    const Canvas* LayoutCanvas() const { return layoutCanvas_; }
    Vec2 DrawnSize() const { return drawnSize_; }
    // The opacity of the UI groups above it as of UiSystem::RefreshOpacity: what
    // EffectiveOpacity() would give over color.a, kept for the renderer.
    float GroupAlpha() const { return groupAlpha_; }

    void OnCreated() override;

private:
    friend class UiSystem;
    void JoinSystems() final;
    void LeaveSystems() final;
    mutable Ref<UiRect> rect_;
    Canvas* drawCanvas_ = nullptr;
    const Canvas* layoutCanvas_ = nullptr;
    std::array<Vec2, 4> screenQuad_{};
    Vec2 drawnSize_{0.0f};
    UiSystem* listedBy_ = nullptr;  // the UI system whose drawing order holds it
    int drawIndex_ = -1;             // its place there
    float groupAlpha_ = 1.0f;
};

}  // namespace engine
