// SafeArea: keeps a stretched UI rectangle inside the part of the screen that the device
// leaves whole (DeviceInfo::safeAreaInsets), and at least `minimum` in from each edge.
//
// The rectangle's offsets from its anchors become the larger of the two on each edge, in
// canvas units; they follow the screen, the reported insets and the canvas's scale as
// these change, checked once a frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/DeviceInfo.h"

namespace engine {

class Canvas;

// Insets in canvas units.
struct UiInsets {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    friend bool operator==(const UiInsets&, const UiInsets&) = default;
};

class SafeArea : public Component {
public:
    UiInsets minimum;

    // The offsets as they should be now; set only when they differ from the last ones set.
    void Apply();
    // The insets the rectangle keeps from each edge of its parent, in canvas units.
    UiInsets Applied() const { return applied_; }

    void OnFrame(float) override { Apply(); }

private:
    Ref<Canvas> canvas_;  // found once: the search is by type
    bool appliedOnce_ = false;
    UiInsets applied_;
};

}  // namespace engine
