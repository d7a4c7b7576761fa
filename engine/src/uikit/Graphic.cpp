// Graphic: the rectangle and opacity every drawn element shares.
#include "engine/uikit/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/uikit/UiGroup.h"
#include "engine/uikit/UiRect.h"
#include "engine/uikit/UiSystem.h"

namespace engine {

UiRect& Graphic::Rect() const {
    if (!rect_) rect_ = Ref<UiRect>(&UiRect::Of(GetSceneObject()));
    return *rect_;
}

float Graphic::EffectiveOpacity() const { return color.a * UiGroup::EffectiveAlpha(GetSceneObject()); }

void Graphic::OnCreated() { Rect(); }

// Coming into the drawing order or leaving it.
void Graphic::JoinSystems() { UiSystem::NoteStructureChanged(); }
void Graphic::LeaveSystems() { UiSystem::NoteStructureChanged(); }

Graphic::~Graphic() {
    if (listedBy_) listedBy_->Forget(*this);
}

}  // namespace engine
