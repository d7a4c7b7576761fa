// TextLabel: the text and the process-wide observer of its changes.
#include "engine/uikit/TextLabel.h"

#include <utility>

namespace engine {

namespace {
TextLabel::Observer& CurrentObserver() {
    static TextLabel::Observer observer;
    return observer;
}
}  // namespace

void TextLabel::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    if (const Observer& observer = CurrentObserver()) observer(*this);
}

TextLabel::Observer TextLabel::SetObserver(Observer observer) {
    return std::exchange(CurrentObserver(), std::move(observer));
}

}  // namespace engine
