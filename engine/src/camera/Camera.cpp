/*
 * Converts points between world space and screen pixels, and builds the view and projection
 * matrices, from the transform's position and rotation, the field of view and the current screen
 * size. Both directions and the projection matrix share TanHalfVerticalView and Aspect, so they
 * agree on what is visible. JoinSystems and LeaveSystems keep the list that Main searches.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/CameraSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/StableMath.h"
#include "engine/core/Transform.h"
#include "engine/platform/DeviceInfo.h"

namespace engine {

Camera* Camera::Main() { return CameraSystem::Current().MainCamera(); }

// A minimised window may report 0; keep the projection finite.
int Camera::PixelWidth() const { return std::max(DeviceInfo::Current().screenWidth, 1); }
int Camera::PixelHeight() const { return std::max(DeviceInfo::Current().screenHeight, 1); }
float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

float Camera::TanHalfVerticalView() const {
    // Screen points become world points through it (ScreenToWorldPoint): the same on every build.
    const float tanHalf = stable::Tan(glm::radians(fieldOfView) * 0.5f);
    const float aspect = Aspect();
    // On a screen narrower than referenceAspect the vertical view grows so that the horizontal
    // extent, tanHalf * aspect, stays that of the reference. With a reference of 0.6 and a screen
    // of 0.5 the tangent is multiplied by 1.2.
    return referenceAspect > aspect ? tanHalf * referenceAspect / aspect : tanHalf;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const { return Projection().WorldToScreenPoint(world); }

// A snapshot: the inverse rotation and tangent are worked out once for many points, but later
// camera moves do not reach it.
Camera::ScreenProjection Camera::Projection() const {
    const Transform& t = GetTransform();
    return {t.Position(), glm::inverse(t.Rotation()), TanHalfVerticalView(), Aspect(),
            static_cast<float>(PixelWidth()), static_cast<float>(PixelHeight())};
}

Vec3 Camera::ScreenProjection::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 view = inverseRotation * (world - position);
    // On the camera plane itself the point has no screen position; stay finite.
    const float depth = std::abs(view.z) < 1e-6f ? std::copysign(1e-6f, view.z) : view.z;
    const float ndcX = view.x / (depth * tanHalf * aspect);
    const float ndcY = view.y / (depth * tanHalf);
    // The z handed back is the unclamped depth, negative behind the camera, where the division
    // also mirrors x and y.
    return {(ndcX + 1.0f) * 0.5f * width, (ndcY + 1.0f) * 0.5f * height, view.z};
}

// screen.z is the depth along the camera's forward axis, not the distance to the point; a depth of
// 0 gives the camera's own position.
Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    const Transform& t = GetTransform();
    const float tanHalf = TanHalfVerticalView();
    const float ndcX = screen.x / static_cast<float>(PixelWidth()) * 2.0f - 1.0f;
    const float ndcY = screen.y / static_cast<float>(PixelHeight()) * 2.0f - 1.0f;
    const Vec3 view(ndcX * screen.z * tanHalf * Aspect(), ndcY * screen.z * tanHalf, screen.z);
    return t.Position() + t.Rotation() * view;
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    return glm::mat4_cast(glm::inverse(t.Rotation())) * glm::translate(Mat4(1.0f), -t.Position());
}

Mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(2.0f * std::atan(TanHalfVerticalView()), Aspect(), nearClipPlane, farClipPlane);
}

void Camera::JoinSystems() { CameraSystem::Current().cameras_.push_back(this); }

void Camera::LeaveSystems() {
    if (auto* system = Engine::Current().FindService<CameraSystem>()) std::erase(system->cameras_, this);
}

}  // namespace engine
