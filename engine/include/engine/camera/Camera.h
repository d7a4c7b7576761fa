// Camera: a perspective view of the scene from its object's transform.
//
// Screen points are in pixels with the origin at the bottom left of the screen; the z of
// a screen point is the depth along the view direction in world units (positive in front).
// The viewport covers the whole screen, as DeviceInfo gives its size. The vertical field
// of view holds on every screen shape, so a wider screen shows more at the sides; with a
// reference aspect, a screen narrower than it widens the vertical field instead, keeping
// the reference's horizontal field, so what a frame of that shape shows stays in view.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;     // vertical, degrees
    float nearClipPlane = 0.3f;    // world units
    float farClipPlane = 1000.0f;  // world units
    bool isMainCamera = true;      // a candidate for Main()
    float referenceAspect = 0.0f;  // width over height kept in view at the least; 0: none

    // The first active camera marked main, in the order they were enabled; none without.
    static Camera* Main();

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;
    // Tangent of half the vertical field of view on the current screen.
    float TanHalfVerticalView() const;

    // World point to (pixels x, pixels y, depth). A point behind the camera gets a
    // negative depth and a mirrored screen position, as a projection does.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // WorldToScreenPoint with the camera's placement and screen read once, for projecting
    // many points of one frame; valid while neither changes.
    struct ScreenProjection {
        Vec3 position;
        Quat inverseRotation;
        float tanHalf;
        float aspect;
        float width, height;  // pixels
        Vec3 WorldToScreenPoint(const Vec3& world) const;
    };
    ScreenProjection Projection() const;
    // (pixels x, pixels y, depth) to the world point at that depth in front of the camera.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;

    // For drawing: view space has +x right, +y up, +z forward; clip depth -1..1.
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

private:
    void JoinSystems() final;
    void LeaveSystems() final;
};

}  // namespace engine
