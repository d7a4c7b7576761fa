// Selectable: interactability and selection on press.
#include "engine/uikit/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/uikit/UiGroup.h"
#include "engine/uikit/UiSystem.h"

namespace engine {

// Decides whether a control can be used, and lets a left press select it. The press only asks the
// event system for the selection; selected_ changes when the Select and Deselect events arrive
// here.
bool Selectable::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && UiGroup::AllowsInteraction(GetSceneObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsInteractable()) return;
    Engine::Current().Service<UiSystem>().Events().SetSelected(&GetSceneObject());
}

void Selectable::OnSelect(BaseEventData& eventData) { selected_ = true; }

void Selectable::OnDeselect(BaseEventData& eventData) { selected_ = false; }

}  // namespace engine
