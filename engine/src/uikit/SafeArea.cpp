// SafeArea: the device's insets in canvas units, merged with the rectangle's own minimum.
#include "engine/uikit/SafeArea.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/UiRect.h"

namespace engine {

// Turns the device's inset pixels into canvas units, raises each to its minimum, and writes them
// as the rectangle's offsets when they differ from the last ones applied.
void SafeArea::Apply() {
    if (!canvas_) canvas_ = Ref<Canvas>(Canvas::InParent(GetSceneObject()));
    const Canvas* canvas = canvas_.Get();
    const float scale = canvas && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
    const ScreenInsets& device = DeviceInfo::Current().safeAreaInsets;
    // At scale 2, 88 pixels give 44 units; a minimum of 50 would win.
    const auto edge = [scale](int pixels, float least) { return std::max(static_cast<float>(pixels) / scale, least); };
    const UiInsets insets{edge(device.left, minimum.left), edge(device.top, minimum.top),
                          edge(device.right, minimum.right), edge(device.bottom, minimum.bottom)};
    // Without the flag, first insets equal to applied_'s initial value would never reach the
    // rectangle.
    if (appliedOnce_ && insets == applied_) return;
    UiRect& rect = UiRect::Of(GetSceneObject());
    rect.SetOffsetMin({insets.left, insets.bottom});
    rect.SetOffsetMax({-insets.right, -insets.top});
    applied_ = insets;
    appliedOnce_ = true;
}

}  // namespace engine
