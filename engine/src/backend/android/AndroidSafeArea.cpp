// AndroidSafeArea: one activity call per edge.
#include "engine/backend/AndroidSafeArea.h"

#include <algorithm>
#include <cstdint>
#include <variant>

#include "CurrentActivity.h"

namespace engine {

// Asks the running activity for its inset on each edge, in pixels, and leaves the defaults in
// place when there is no activity.
ScreenInsets AndroidSafeAreaInsets(JavaBridge& bridge) {
    ScreenInsets insets;
    const JavaObject activity = CurrentActivity(bridge);
    if (!activity) return insets;
    // The order sets the numbers sent to Java: 0 left, 1 top, 2 right, 3 bottom.
    int* edges[] = {&insets.left, &insets.top, &insets.right, &insets.bottom};
    for (std::int32_t edge = 0; edge < 4; ++edge) {
        const JavaValue arguments[] = {edge};
        const JavaValue inset = bridge.Call(activity, "safeAreaInset", "(I)I", arguments);
        // An answer that is no int leaves that edge alone; a negative one becomes 0.
        if (const auto* pixels = std::get_if<std::int32_t>(&inset)) *edges[edge] = std::max(0, *pixels);
    }
    return insets;
}

}  // namespace engine
