// AndroidSafeArea: what a phone's notch, rounded corners and system bars take from the
// screen's edges, as the activity reports them through the Java bridge.
//
// The activity's safeAreaInset(int edge) answers, in pixels, the window's display cutout
// and system bar insets at edge 0 (left), 1 (top), 2 (right) or 3 (bottom). The Android
// host asks whenever the window changes and hands the answer to DeviceInfo, as the desktop
// hands its simulated one. Main thread.
#pragma once

#include "engine/platform/DeviceInfo.h"
#include "engine/platform/JavaBridge.h"

namespace engine {

// Zero on each edge the activity does not answer for (no activity, no number, a negative one).
ScreenInsets AndroidSafeAreaInsets(JavaBridge& bridge);

}  // namespace engine
