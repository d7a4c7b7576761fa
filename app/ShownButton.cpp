/*
 * Finds where a tap on a named button would land, by walking the last frame's graphics from the
 * topmost down to the first one that belongs to it.
 */
#include "app/ShownButton.h"

#include "engine/core/Engine.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/Graphic.h"
#include "engine/uikit/UiRect.h"
#include "engine/uikit/UiSystem.h"

namespace app {

std::optional<engine::Vec2> FindShownButton(engine::Engine& engine, std::string_view name) {
    // The drawing order of the last frame, searched from the top down.
    const auto& drawn = engine.Service<engine::UiSystem>().DrawOrder();
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        const engine::Graphic* graphic = *it;
        if (!graphic->IsAlive()) continue;
        // The graphic may be a child of the button, so the button is sought upward from it.
        const engine::Button* button = graphic->GetSceneObject().GetComponentInParent<engine::Button>();
        if (!button || !button->IsActiveAndEnabled() || button->GetSceneObject().Name() != name) continue;
        const engine::UiRect* rect = button->GetSceneObject().GetComponent<engine::UiRect>();
        if (!rect) continue;
        const auto corners = rect->ScreenCorners();
        // Opposite corners (100, 40) and (300, 100) give (200, 70).
        return (corners[0] + corners[2]) * 0.5f;
    }
    return std::nullopt;
}

}  // namespace app
