/*
 * Finds the buttons on screen by walking the graphics of the last frame from the topmost down and
 * going from each one up to the button that holds it. VisitShownButtons does the walk;
 * FindShownButton ends it at the first matching name, so of two buttons with one name the upper
 * one wins.
 */
#include "app/ShownButton.h"

#include "engine/core/Engine.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/Graphic.h"
#include "engine/uikit/UiRect.h"
#include "engine/uikit/UiSystem.h"

namespace app {

void VisitShownButtons(engine::Engine& engine, const std::function<bool(std::string_view, engine::Vec2)>& visit) {
    // The drawing order of the last frame, searched from the top down.
    const auto& drawn = engine.Service<engine::UiSystem>().DrawOrder();
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        const engine::Graphic* graphic = *it;
        // The list dates from the last frame, and a graphic in it may have been destroyed since.
        if (!graphic->IsAlive()) continue;
        const engine::Button* button = graphic->GetSceneObject().GetComponentInParent<engine::Button>();
        if (!button || !button->IsActiveAndEnabled()) continue;
        const engine::UiRect* rect = button->GetSceneObject().GetComponent<engine::UiRect>();
        if (!rect) continue;
        const auto corners = rect->ScreenCorners();
        // Two opposite corners give the centre: (100, 50) and (300, 110) make (200, 80).
        if (visit(button->GetSceneObject().Name(), (corners[0] + corners[2]) * 0.5f)) return;
    }
}

std::optional<engine::Vec2> FindShownButton(engine::Engine& engine, std::string_view name) {
    std::optional<engine::Vec2> found;
    VisitShownButtons(engine, [&](std::string_view shown, engine::Vec2 centre) {
        if (shown == name) found = centre;
        return found.has_value();
    });
    return found;
}

}  // namespace app
