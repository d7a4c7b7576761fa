// Canvas: the root of a UI tree and how it meets the screen.
//
//   Overlay      drawn over everything in screen pixels: the canvas's world space is the
//                screen (x right, y up, origin bottom left), so an element's world
//                position is its screen position.
//   CameraSpace  placed planeDistance in front of `worldCamera`, filling its view; drawn
//                and hit through that camera (overlay without a camera).
//   WorldSpace   a rectangle in the 3D world, seen through the main camera.
// The screen-filling modes scale the reference resolution (1080 x 1920, portrait) to the
// screen, so the canvas's size in canvas units is the screen over the scale:
//   MatchWidthOrHeight  the scale blends the width and height ratios by matchWidthOrHeight
//                       (0 width, 1 height) in log space;
//   Expand              the smaller ratio, of the screen's safe area (DeviceInfo's insets
//                       taken off): the whole reference fits inside it, and the canvas
//                       grows beyond it along the longer side (a wide screen adds width, a
//                       tall one height), so nothing laid out for it is cut off or crowded.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class UiRect;

enum class CanvasRenderMode { Overlay, CameraSpace, WorldSpace };
enum class CanvasScaleMode { MatchWidthOrHeight, Expand };

class Canvas : public Component {
public:
    // The live canvas on `object`, or null; and the nearest one on it or a live parent.
    static Canvas* On(const SceneObject& object);
    static Canvas* InParent(const SceneObject& object);
    CanvasRenderMode renderMode = CanvasRenderMode::Overlay;
    Ref<Camera> worldCamera;                 // CameraSpace (and WorldSpace hit tests)
    float planeDistance = 100.0f;            // CameraSpace: world units in front of the camera
    int sortingOrder = 0;                    // higher canvases are drawn over lower ones
    Vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 1.0f;
    CanvasScaleMode scaleMode = CanvasScaleMode::MatchWidthOrHeight;

    // Screen pixels per canvas unit.
    float ScaleFactor() const { return scaleFactor_; }
    // The canvas's own rectangle (added when missing).
    UiRect& Rect() const;

    // Lays the canvas over a screen of this size (pixels). The UI system calls this every
    // frame with the device's screen; it only does work when something changed (for a
    // canvas in front of a camera: the camera, or the canvas, moved).
    void FitScreen(Vec2 screenSize);
    // World point to screen pixels for this canvas's elements.
    Vec2 WorldToScreen(const Vec3& world) const;
    // The camera the canvas is seen through: worldCamera, else (WorldSpace) the main camera.
    Camera* ViewCamera() const;

    void OnCreated() override;
private:
    void JoinSystems() final;
    void LeaveSystems() final;
    // What the canvas was last fitted to; a change of any of it fits it again.
    struct Fit {
        Vec2 screen{0.0f};
        CanvasRenderMode mode = CanvasRenderMode::Overlay;
        Vec2 reference{0.0f};
        float match = -1.0f;
        CanvasScaleMode scaleMode = CanvasScaleMode::MatchWidthOrHeight;
        Vec2 safeSize{0.0f};
        friend bool operator==(const Fit&, const Fit&) = default;
    };
    // And through a camera: the camera, where it was, its field of view, the distance
    // and where the fit left the canvas (all none for an overlay, the usual canvas, whose
    // check then stops at the screen).
    struct CameraFit {
        const Camera* camera = nullptr;
        std::uint64_t cameraStamp = 0;
        float tanHalfView = 0.0f;
        float planeDistance = 0.0f;
        std::uint64_t placedStamp = 0;
        friend bool operator==(const CameraFit&, const CameraFit&) = default;
    };
    float scaleFactor_ = 1.0f;
    Fit fitted_;
    CameraFit fittedCamera_;
    mutable Ref<UiRect> rect_;
};

}  // namespace engine
