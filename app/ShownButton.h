// ShownButton: where a finger would tap a button that is on screen.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Engine;
}

namespace app {

// Visits the shown buttons by the name of their scene object and their screen centre (pixels,
// origin bottom left), topmost first: dialogs are drawn over the views, so the top dialog
// comes first, then the current view. A button drawn in several pieces (a picture and its
// label) comes once per piece. Stops when `visit` returns true.
void VisitShownButtons(engine::Engine& engine, const std::function<bool(std::string_view name, engine::Vec2 centre)>& visit);

// The centre of the topmost shown button named `name`; nothing when no such button is shown.
std::optional<engine::Vec2> FindShownButton(engine::Engine& engine, std::string_view name);

}  // namespace app
