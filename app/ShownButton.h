// ShownButton: where a finger would tap a button that is on screen.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Engine;
}

namespace app {

// The screen centre (pixels, origin bottom left) of the topmost shown button whose scene
// object is named `name`: dialogs are drawn over the views, so the top dialog comes first,
// then the current view. Nothing when no such button is shown.
std::optional<engine::Vec2> FindShownButton(engine::Engine& engine, std::string_view name);

}  // namespace app
