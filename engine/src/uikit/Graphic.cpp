// Graphic: the rectangle and opacity every drawn element shares.
#include "engine/uikit/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/uikit/UiGroup.h"
#include "engine/uikit/UiRect.h"

namespace engine {

UiRect& Graphic::Rect() const {
    if (UiRect* rect = rect_.Get()) return *rect;
    SceneObject& object = GetSceneObject();
    UiRect* rect = object.GetComponent<UiRect>();
    if (!rect) rect = &object.AddComponent<UiRect>();
    rect_ = Ref<UiRect>(rect);
    return *rect;
}

float Graphic::EffectiveOpacity() const { return color.a * UiGroup::EffectiveAlpha(GetSceneObject()); }

void Graphic::OnCreated() { Rect(); }

}  // namespace engine
