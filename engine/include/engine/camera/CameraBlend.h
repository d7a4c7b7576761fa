// CameraBlend: how the brain moves from one live virtual camera to the next.
#pragma once

namespace engine {

enum class CameraBlendStyle {
    Cut,        // an instant change
    EaseInOut,  // smooth start and end
    Linear
};

struct CameraBlendDefinition {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float time = 2.0f;  // seconds; a blend of 0 seconds is a cut
    friend bool operator==(const CameraBlendDefinition&, const CameraBlendDefinition&) = default;
};

}  // namespace engine
