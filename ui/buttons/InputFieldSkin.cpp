// InputFieldSkin: the shadow follows the field's selection and end of edit.
#include "ui/buttons/InputFieldSkin.h"

#include "engine/core/SceneObject.h"
#include "engine/uikit/InputField.h"

namespace Ostrel {

void InputFieldSkin::ShowShadow(bool shown) {
    if (engine::Image* image = shadow.Get()) image->GetSceneObject().SetActive(shown);
}

void InputFieldSkin::OnFirstActivated() {
    ShowShadow(false);
    if (auto* field = GetSceneObject().GetComponent<engine::InputField>()) {
        // The field may outlive the skin: the handler checks that the skin is still there.
        field->onEndEdit.AddListener([self = engine::Ref<InputFieldSkin>(this)](const std::string&) {
            if (InputFieldSkin* skin = self.Get()) skin->ShowShadow(false);
        });
    }
}

void InputFieldSkin::OnSelect(engine::BaseEventData& eventData) { ShowShadow(true); }

}  // namespace Ostrel
