// InputField: an editable line of text.
//
// Selecting the field starts editing; typed text replaces the selection at the caret.
// Editing ends on "Return" (or submit), on deselection, or by EndEdit(); the end-of-edit
// listeners receive the text. Positions are byte offsets into the UTF-8 text, always on
// character boundaries.
#pragma once

#include <string>
#include <string_view>

#include "engine/uikit/Selectable.h"
#include "engine/uikit/Signal.h"

namespace engine {

class InputField : public Selectable, public UpdateSelectedHandler, public SubmitHandler {
public:
    Signal<const std::string&> onValueChanged{this, "onValueChanged"};
    Signal<const std::string&> onEndEdit{this, "onEndEdit"};
    int characterLimit = 0;  // characters; 0 is no limit

    const std::string& Text() const { return text_; }
    void SetText(std::string_view text);
    bool IsEditing() const { return editing_; }
    // The selection: from anchor to caret (equal: no selection, just the caret).
    int SelectionAnchor() const { return anchor_; }
    int CaretPosition() const { return caret_; }
    void SetSelection(int anchor, int caret);
    void SelectAll() { SetSelection(0, static_cast<int>(text_.size())); }

    // Replaces the selection with `utf8` as if typed.
    void Type(std::string_view utf8);
    void Backspace();
    void EndEdit();

    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

private:
    std::string text_;
    int anchor_ = 0;
    int caret_ = 0;
    bool editing_ = false;
};

}  // namespace engine
