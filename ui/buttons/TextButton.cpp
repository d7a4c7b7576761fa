// TextButton: the caption lookup on enabling and the text passing through to it.
#include "ui/buttons/TextButton.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Ostrel {

void TextButton::OnEnabled() {
    IgnoreDoubleTapButton::OnEnabled();
    label_ = engine::Ref<engine::TextLabel>(GetSceneObject().GetComponentInChildren<engine::TextLabel>());
}

std::string TextButton::Text() const {
    const engine::TextLabel* label = Label();
    return label ? label->Text() : std::string();
}

void TextButton::SetText(std::string_view text) {
    engine::TextLabel* label = Label();
    if (!label) {
        engine::Log::Error("Ostrel.TextButton: no caption label on " + GetSceneObject().Name());
        return;
    }
    label->SetText(text);
}

}  // namespace Ostrel
