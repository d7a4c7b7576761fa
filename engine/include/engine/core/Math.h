// Math types of the engine: glm vectors and quaternions under short names.
//
// Axes: +x right, +y up, +z forward (the course runs along +z). Euler angles are in
// degrees and compose as yaw (y), then pitch (x), then roll (z): q = qY * qX * qZ.
// The functions below give the same bits on every build (StableMath.h).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

namespace math {

inline const Quat Identity{1.0f, 0.0f, 0.0f, 0.0f};

// Euler angles in degrees (pitch x, yaw y, roll z) to a rotation, yaw first.
Quat FromEuler(const Vec3& degrees);
// Rotation to Euler angles in degrees, each normalised into [0, 360).
Vec3 ToEuler(const Quat& rotation);
// Brings an angle in degrees into [0, 360).
float NormalizeDegrees(float degrees);
// Rotation whose forward (+z) axis points along `forward`, with `up` as the up hint.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
// Spherical interpolation, the shorter way round.
Quat Slerp(const Quat& from, const Quat& to, float t);
// Share of the remaining way an exponential lag of `damping` seconds covers in
// `deltaTime` seconds: all of it without damping.
float DampingShare(float damping, float deltaTime);

}  // namespace math
}  // namespace engine
