#include "engine/core/Math.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/StableMath.h"

namespace engine::math {

namespace {

// glm::angleAxis with the sine and cosine of StableMath.
Quat AngleAxis(float radians, const Vec3& axis) {
    float sine = 0.0f, cosine = 0.0f;
    stable::SinCos(radians * 0.5f, sine, cosine);
    return {cosine, axis * sine};
}

}  // namespace

Quat FromEuler(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    return AngleAxis(r.y, Vec3(0, 1, 0)) * AngleAxis(r.x, Vec3(1, 0, 0)) * AngleAxis(r.z, Vec3(0, 0, 1));
}

float NormalizeDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // fmod of a tiny negative value rounds up to exactly 360.
    return d >= 360.0f ? 0.0f : d;
}

Vec3 ToEuler(const Quat& rotation) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float m12 = m[2][1];
    float x, y, z;
    if (std::abs(m12) < 0.99999f) {
        x = stable::Asin(-m12);
        y = stable::Atan2(m[2][0], m[2][2]);
        z = stable::Atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: pitch is +-90 degrees; put the whole turn into yaw.
        x = m12 < 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = m12 < 0 ? stable::Atan2(m[1][0], m[0][0]) : stable::Atan2(-m[1][0], m[0][0]);
        z = 0.0f;
    }
    return {NormalizeDegrees(glm::degrees(x)), NormalizeDegrees(glm::degrees(y)),
            NormalizeDegrees(glm::degrees(z))};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) return Identity;
    const Vec3 z = forward / length;
    Vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) x = glm::cross(std::abs(z.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), z);
    x = glm::normalize(x);
    const Vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quat Slerp(const Quat& from, const Quat& to, float t) {
    Quat target = to;
    if (glm::dot(from, to) < 0.0f) target = -to;
    // glm::slerp's steps with StableMath's functions: near-parallel rotations mix linearly.
    const float cosTheta = glm::dot(from, target);
    if (cosTheta > 1.0f - glm::epsilon<float>()) return glm::normalize(from * (1.0f - t) + target * t);
    const float angle = stable::Acos(cosTheta);
    const float sine = stable::Sin(angle);
    // A full step, what every undamped camera takes each frame, needs one sine: that of
    // 0 * angle is 0 and that of 1 * angle is the divisor's.
    if (t == 1.0f) return glm::normalize((0.0f * from + sine * target) / sine);
    return glm::normalize((stable::Sin((1.0f - t) * angle) * from + stable::Sin(t * angle) * target) / sine);
}

float DampingShare(float damping, float deltaTime) {
    return damping > 0.0f ? 1.0f - stable::Exp(-deltaTime / damping) : 1.0f;
}

}  // namespace engine::math
