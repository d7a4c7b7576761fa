// Canvas: fitting the reference resolution to the screen, and the way to screen pixels.
#include "engine/uikit/Canvas.h"

#include <algorithm>

#include "UiPartOf.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StableMath.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/uikit/UiRect.h"
#include "engine/uikit/UiSystem.h"

namespace engine {

Canvas* Canvas::On(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (!component->IsAlive()) continue;
        if (Canvas* canvas = UiPartOf<Canvas>(*component)) return canvas;
    }
    return nullptr;
}

// The search starts at the object itself, so the nearest canvas wins. A dead object is passed
// over, but the walk goes on to its parents.
Canvas* Canvas::InParent(const SceneObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        if (!t->GetSceneObject().IsAlive()) continue;
        if (Canvas* canvas = On(t->GetSceneObject())) return canvas;
    }
    return nullptr;
}

UiRect& Canvas::Rect() const {
    if (!rect_) rect_ = Ref<UiRect>(&UiRect::Of(GetSceneObject()));
    return *rect_;
}

void Canvas::OnCreated() { Rect(); }

void Canvas::JoinSystems() { Engine::Current().Service<UiSystem>().Register(*this); }

// Asks with FindService and checks for null, so a canvas can leave when there is no UiSystem to
// leave.
void Canvas::LeaveSystems() {
    if (UiSystem* ui = Engine::Current().FindService<UiSystem>()) ui->Unregister(*this);
}

// An assigned camera is used in whatever mode; only world space falls back to the main one. Null
// tells WorldToScreen to take world x and y as pixels.
Camera* Canvas::ViewCamera() const {
    if (Camera* camera = worldCamera.Get()) return camera;
    return renderMode == CanvasRenderMode::WorldSpace ? Camera::Main() : nullptr;
}

void Canvas::FitScreen(Vec2 screenSize) {
    if (renderMode == CanvasRenderMode::WorldSpace) return;
    Camera* camera = renderMode == CanvasRenderMode::CameraSpace ? worldCamera.Get() : nullptr;
    const ScreenInsets& insets = DeviceInfo::Current().safeAreaInsets;
    // Only Expand leaves out the insets: 1080 x 2400 with 100 on top and 50 below gives 1080 x
    // 2250. The floor of one pixel keeps the scale above zero.
    const Vec2 safeSize =
        scaleMode == CanvasScaleMode::Expand
            ? glm::max(screenSize - Vec2(static_cast<float>(insets.left + insets.right),
                                         static_cast<float>(insets.top + insets.bottom)),
                       Vec2(1.0f))
            : screenSize;
    const Fit fit{screenSize, renderMode, referenceResolution, matchWidthOrHeight, scaleMode, safeSize};
    CameraFit cameraFit;
    if (camera) {
        cameraFit = {camera, camera->GetTransform().WorldChangeStamp(), camera->TanHalfVerticalView(), planeDistance,
                     GetTransform().WorldChangeStamp()};
    }
    // Without a camera, the last fit must also have been without one; otherwise a canvas that lost
    // its camera would stay where the camera had it.
    if (fit == fitted_ && (camera ? cameraFit == fittedCamera_ : !fittedCamera_.camera)) return;

    const float widthRatio = screenSize.x / referenceResolution.x;
    const float heightRatio = screenSize.y / referenceResolution.y;
    if (scaleMode == CanvasScaleMode::Expand) {
        // The smaller ratio lets the whole reference fit: 1000 x 500 in a safe 2000 x 800 gives
        // min(2, 1.6) = 1.6.
        scaleFactor_ = std::min(safeSize.x / referenceResolution.x, safeSize.y / referenceResolution.y);
    } else {
        // Blending in log space makes a screen twice as wide and half as tall come out at 1.
        // Pointer positions are read through the scale: the same on every build.
        const float logWidth = stable::Log2(widthRatio);
        const float logHeight = stable::Log2(heightRatio);
        // A match of 0 gives the width ratio, 1 the height ratio. Ratios 2 and 8 at 0.5 have logs
        // 1 and 3, so the scale is 2^2 = 4.
        scaleFactor_ = stable::Exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
    }

    UiRect& rect = Rect();
    rect.SetAnchors(Vec2(0.5f), Vec2(0.5f));
    rect.SetPivot(Vec2(0.5f));
    rect.SetSizeDelta(screenSize / scaleFactor_);

    Transform& transform = GetTransform();
    if (camera) {
        const Transform& view = camera->GetTransform();
        const float worldHeight = 2.0f * planeDistance * camera->TanHalfVerticalView();
        // The canvas fills the view's height at planeDistance: distance 10 and tangent 0.5 show 10
        // world units; at scale 2 on 1000 pixels, a canvas unit is 0.02.
        const float worldPerUnit = worldHeight * scaleFactor_ / screenSize.y;
        transform.SetPosition(view.Position() + view.Forward() * planeDistance);
        transform.SetRotation(view.Rotation());
        transform.SetLocalScale(Vec3(worldPerUnit));
    } else {
        transform.SetPosition(Vec3(screenSize * 0.5f, 0.0f));
        transform.SetRotation(math::Identity);
        transform.SetLocalScale(Vec3(scaleFactor_));
    }
    // Placing the canvas changes its own stamp, so it is read again here; with the old one the
    // next call would see a change and fit again.
    if (camera) cameraFit.placedStamp = transform.WorldChangeStamp();
    fitted_ = fit;
    fittedCamera_ = cameraFit;
}

Vec2 Canvas::WorldToScreen(const Vec3& world) const {
    if (renderMode == CanvasRenderMode::Overlay) return Vec2(world);
    const Camera* camera = ViewCamera();
    return camera ? Vec2(camera->WorldToScreenPoint(world)) : Vec2(world);
}

}  // namespace engine
