// Ease: the standard Penner easing curves, mapping linear progress t in [0, 1] to eased
// progress (back easings overshoot below 0 or above 1).
#pragma once

#include <cstdint>
#include <numbers>

#include "engine/core/StableMath.h"

namespace engine {

enum class Ease : std::uint8_t {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack,  // overshoot 1.70158
};

namespace ease {

inline constexpr float BackOvershoot = 1.70158f;

// Inline: the tween runner evaluates it for every running tween each frame.
inline float Evaluate(Ease ease, float t) {
    constexpr float pi = std::numbers::pi_v<float>;
    constexpr float c1 = BackOvershoot;
    constexpr float c3 = c1 + 1.0f;
    constexpr float c2 = c1 * 1.525f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::InOutQuad: {
        if (t < 0.5f) return 2.0f * t * t;
        const float u = 2.0f - 2.0f * t;
        return 1.0f - 0.5f * u * u;
    }
    // Tweens move colliders too: the sines are the same on every build.
    case Ease::InSine: return 1.0f - stable::Cos(t * pi * 0.5f);
    case Ease::OutSine: return stable::Sin(t * pi * 0.5f);
    case Ease::InOutSine: return 0.5f - 0.5f * stable::Cos(pi * t);
    case Ease::InBack: return t * t * (c3 * t - c1);
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + u * u * (c3 * u + c1);
    }
    case Ease::InOutBack: {
        const float u = 2.0f * t;
        if (u < 1.0f) return 0.5f * u * u * ((c2 + 1.0f) * u - c2);
        const float v = u - 2.0f;
        return 0.5f * (v * v * ((c2 + 1.0f) * v + c2) + 2.0f);
    }
    }
    return t;
}

}  // namespace ease
}  // namespace engine
