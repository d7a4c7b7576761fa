// UiSystem: canvases, the drawing order, hit tests and the input stage of the UI.
#include "engine/uikit/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/Graphic.h"
#include "engine/uikit/UiGroup.h"
#include "engine/uikit/UiRect.h"

namespace engine {

namespace {
// Inside or on the edge of a convex quad given in order round its edge.
bool InsideQuad(const std::array<Vec2, 4>& quad, Vec2 p) {
    bool anyPositive = false;
    bool anyNegative = false;
    for (size_t i = 0; i < quad.size(); ++i) {
        const Vec2 a = quad[i];
        const Vec2 b = quad[(i + 1) % quad.size()];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        anyPositive = anyPositive || cross > 0.0f;
        anyNegative = anyNegative || cross < 0.0f;
    }
    // All zero: the quad has no area and holds nothing.
    return anyPositive != anyNegative;
}
}  // namespace

UiSystem::UiSystem(Engine& engine) : EngineService(engine), events_(*this) {
    // The input system must run its stage first, so it is created first.
    engine.Service<InputSystem>();
    canvases_.reserve(16);
    sortedCanvases_.reserve(16);
    drawOrder_.reserve(1024);
}

Vec2 UiSystem::ScreenSize() const {
    const DeviceInfo& device = DeviceInfo::Current();
    return {static_cast<float>(device.screenWidth), static_cast<float>(device.screenHeight)};
}

void UiSystem::Register(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) { std::erase(canvases_, &canvas); }

void UiSystem::Collect(SceneObject& object, Canvas* canvas) {
    if (!object.IsAlive() || !object.ActiveInHierarchy()) return;
    const auto& components = object.Components();
    for (const auto& component : components) {
        if (!component->IsAlive() || !component->Enabled()) continue;
        if (auto* nested = dynamic_cast<Canvas*>(component.get())) canvas = nested;
    }
    for (const auto& component : components) {
        if (!component->IsAlive() || !component->Enabled()) continue;
        if (auto* graphic = dynamic_cast<Graphic*>(component.get())) {
            graphic->drawCanvas_ = canvas;
            drawOrder_.push_back(graphic);
        }
    }
    for (Transform* child : object.GetTransform().Children()) Collect(child->GetSceneObject(), canvas);
}

void UiSystem::Refresh() {
    sortedCanvases_.clear();
    for (Canvas* canvas : canvases_) {
        const Transform* parent = canvas->GetTransform().Parent();
        const bool nested = parent && parent->GetSceneObject().GetComponentInParent<Canvas>();
        if (canvas->IsAlive() && !nested) sortedCanvases_.push_back(canvas);
    }
    std::stable_sort(sortedCanvases_.begin(), sortedCanvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });

    const Vec2 screen = ScreenSize();
    drawOrder_.clear();
    for (Canvas* canvas : sortedCanvases_) {
        canvas->FitScreen(screen);
        Collect(canvas->GetSceneObject(), canvas);
    }
}

Graphic* UiSystem::Raycast(Vec2 screenPoint) const {
    for (auto it = drawOrder_.rbegin(); it != drawOrder_.rend(); ++it) {
        Graphic* graphic = *it;
        // Handlers run between the refresh and this test may have destroyed or hidden it.
        if (!graphic->raycastTarget || !graphic->IsAlive() || !graphic->IsActiveAndEnabled()) continue;
        const std::array<Vec3, 4> world = graphic->Rect().WorldCorners();
        std::array<Vec2, 4> screen;
        for (size_t i = 0; i < world.size(); ++i) screen[i] = graphic->DrawCanvas()->WorldToScreen(world[i]);
        if (!InsideQuad(screen, screenPoint)) continue;
        if (!UiGroup::AllowsRaycasts(graphic->GetSceneObject())) continue;
        return graphic;
    }
    return nullptr;
}

void UiSystem::InputStage() {
    Refresh();
    events_.Process(GetEngine().Service<InputSystem>());
}

}  // namespace engine
