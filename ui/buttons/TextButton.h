// TextButton: a double-tap-filtered button that finds and exposes its caption.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/uikit/TextLabel.h"
#include "ui/buttons/IgnoreDoubleTapButton.h"

namespace Ostrel {

class TextButton : public IgnoreDoubleTapButton {
public:
    // The caption: the first text label on the button's object or its active descendants,
    // found again each time the button is enabled. None when there is no label.
    engine::TextLabel* Label() const { return label_.Get(); }
    // The caption's text; empty without a caption.
    std::string Text() const;
    // Writes the caption's text; without a caption, logs an error and does nothing.
    void SetText(std::string_view text);

    void OnEnabled() override;

private:
    engine::Ref<engine::TextLabel> label_;
};

}  // namespace Ostrel
