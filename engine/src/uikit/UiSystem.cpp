// UiSystem: canvases, the drawing order, hit tests and the input stage of the UI.
#include "engine/uikit/UiSystem.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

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
    hitShapes_.reserve(1024);
}

Vec2 UiSystem::ScreenSize() const {
    const DeviceInfo& device = DeviceInfo::Current();
    return {static_cast<float>(device.screenWidth), static_cast<float>(device.screenHeight)};
}

void UiSystem::Register(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) { std::erase(canvases_, &canvas); }

void UiSystem::Collect(SceneObject& object, Canvas& canvas, const Mat4& parentWorld, const UiRectArea& parentArea) {
    if (!object.IsAlive() || !object.ActiveInHierarchy()) return;
    const Transform& transform = object.GetTransform();
    const Mat4 world = parentWorld * glm::translate(Mat4(1.0f), transform.LocalPosition()) *
                       glm::mat4_cast(transform.LocalRotation()) * glm::scale(Mat4(1.0f), transform.LocalScale());
    const auto& components = object.Components();
    UiRectArea area{};
    for (const auto& component : components) {
        if (!component->IsAlive()) continue;
        if (const UiRect* rect = component->AsUiRect()) {
            area = rect->RectIn(parentArea);
            break;
        }
    }
    for (const auto& component : components) {
        if (!component->IsAlive() || !component->Enabled()) continue;
        if (Graphic* graphic = component->AsGraphic()) {
            const Vec2 corners[4] = {area.min, {area.min.x, area.max.y}, area.max, {area.max.x, area.min.y}};
            for (size_t i = 0; i < 4; ++i)
                graphic->screenQuad_[i] = canvas.WorldToScreen(Vec3(world * Vec4(corners[i], 0.0f, 1.0f)));
            graphic->drawCanvas_ = &canvas;
            drawOrder_.push_back(graphic);
            const auto& quad = graphic->screenQuad_;
            HitShape shape{quad, glm::min(glm::min(quad[0], quad[1]), glm::min(quad[2], quad[3])),
                           glm::max(glm::max(quad[0], quad[1]), glm::max(quad[2], quad[3]))};
            hitShapes_.push_back(shape);
        }
    }
    for (Transform* child : transform.Children()) Collect(child->GetSceneObject(), canvas, world, area);
}

void UiSystem::Refresh() {
    sortedCanvases_.clear();
    for (Canvas* canvas : canvases_) {
        const Transform* parent = canvas->GetTransform().Parent();
        const bool nested = parent && parent->GetSceneObject().GetComponentInParent<Canvas>();
        if (canvas->IsAlive() && !nested) sortedCanvases_.push_back(canvas);
    }
    // A stable insertion sort: there are few canvases, and std::stable_sort would take a
    // buffer from the heap every frame.
    for (size_t i = 1; i < sortedCanvases_.size(); ++i) {
        Canvas* canvas = sortedCanvases_[i];
        size_t j = i;
        for (; j > 0 && sortedCanvases_[j - 1]->sortingOrder > canvas->sortingOrder; --j)
            sortedCanvases_[j] = sortedCanvases_[j - 1];
        sortedCanvases_[j] = canvas;
    }

    const Vec2 screen = ScreenSize();
    drawOrder_.clear();
    hitShapes_.clear();
    for (Canvas* canvas : sortedCanvases_) {
        canvas->FitScreen(screen);
        const Transform* parent = canvas->GetTransform().Parent();
        const UiRect* parentRect = parent ? parent->GetSceneObject().GetComponent<UiRect>() : nullptr;
        Collect(canvas->GetSceneObject(), *canvas, parent ? parent->LocalToWorld() : Mat4(1.0f),
                parentRect ? parentRect->Rect() : UiRectArea{});
    }
}

Graphic* UiSystem::Raycast(Vec2 screenPoint) const {
    // The shapes lie side by side and the bounds reject most of them, so the walk down the
    // order stays cheap; only a graphic under the point is looked at. Its memory lasts
    // until the end of the frame, but handlers run since the refresh may have destroyed
    // or hidden it.
    for (size_t i = hitShapes_.size(); i-- > 0;) {
        const HitShape& shape = hitShapes_[i];
        if (screenPoint.x < shape.min.x || screenPoint.x > shape.max.x || screenPoint.y < shape.min.y ||
            screenPoint.y > shape.max.y || !InsideQuad(shape.quad, screenPoint))
            continue;
        Graphic* graphic = drawOrder_[i];
        if (!graphic->raycastTarget || !graphic->IsAlive() || !graphic->IsActiveAndEnabled()) continue;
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
