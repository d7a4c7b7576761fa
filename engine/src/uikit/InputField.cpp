// InputField: editing a UTF-8 line with a selection, typed through the input system.
#include "engine/uikit/InputField.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {
// Edits one line of UTF-8 text in which positions are byte offsets while the limit counts
// characters. Bytes that continue a character are recognised here, so that cuts, the caret and
// Backspace stay on character boundaries. Selecting the field starts an edit, UpdateSelected feeds
// it the frame's keys and text, and Submit or Deselect ends it.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

int CharacterCount(std::string_view text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuation(c); }));
}

// The longest prefix of `text` with at most `limit` characters.
std::string_view FirstCharacters(std::string_view text, int limit) {
    int seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // With limit 2, "aéb" is cut at byte 3, where the third character starts, leaving the
        // three bytes of "aé".
        if (!IsContinuation(text[i]) && seen++ == limit) return text.substr(0, i);
    }
    return text;
}
}  // namespace

void InputField::SetText(std::string_view text) {
    if (characterLimit > 0) text = FirstCharacters(text, characterLimit);
    if (text == text_) return;
    text_.assign(text);
    // The new text may be shorter or split differently, so the old positions are snapped again
    // before listeners run.
    SetSelection(anchor_, caret_);
    onValueChanged.Invoke(text_);
}

void InputField::SetSelection(int anchor, int caret) {
    const auto snap = [this](int position) {
        position = std::clamp(position, 0, static_cast<int>(text_.size()));
        while (position > 0 && position < static_cast<int>(text_.size()) && IsContinuation(text_[position])) --position;
        return position;
    };
    anchor_ = snap(anchor);
    caret_ = snap(caret);
}

void InputField::Type(std::string_view utf8) {
    const int start = std::min(anchor_, caret_);
    const int end = std::max(anchor_, caret_);
    if (characterLimit > 0) {
        // Selected characters are about to be replaced, so they free room: limit 5, 5 present and
        // 2 selected leave 2.
        const int room = characterLimit - CharacterCount(text_) + CharacterCount(std::string_view(text_).substr(start, end - start));
        utf8 = FirstCharacters(utf8, std::max(room, 0));
    }
    // With a selection it goes on, and empty input deletes the selected text.
    if (utf8.empty() && start == end) return;
    text_.replace(start, end - start, utf8);
    anchor_ = caret_ = start + static_cast<int>(utf8.size());
    onValueChanged.Invoke(text_);
}

void InputField::Backspace() {
    int start = std::min(anchor_, caret_);
    const int end = std::max(anchor_, caret_);
    if (start == end) {
        if (start == 0) return;
        // Steps back over continuation bytes to the start of the character, so "é" goes as a
        // whole.
        do --start;
        while (start > 0 && IsContinuation(text_[start]));
    }
    text_.erase(start, end - start);
    anchor_ = caret_ = start;
    onValueChanged.Invoke(text_);
}

void InputField::EndEdit() {
    // Submit followed by Deselect therefore reports the end once.
    if (!editing_) return;
    editing_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    editing_ = true;
    SetSelection(static_cast<int>(text_.size()), static_cast<int>(text_.size()));
}

void InputField::OnDeselect(BaseEventData& eventData) {
    Selectable::OnDeselect(eventData);
    EndEdit();
}

void InputField::OnUpdateSelected(BaseEventData& eventData) {
    if (!editing_) return;
    const InputSystem& input = Engine::Current().Service<InputSystem>();
    // Before the text, so characters typed in the same frame are not the ones erased.
    if (input.KeyPressedThisFrame("Backspace")) Backspace();
    if (!input.TextThisFrame().empty()) Type(input.TextThisFrame());
}

// "Return" ends the edit; on a field that is not being edited it starts one.
void InputField::OnSubmit(BaseEventData& eventData) {
    if (editing_) {
        EndEdit();
    } else if (IsInteractable()) {
        editing_ = true;
    }
}

}  // namespace engine
