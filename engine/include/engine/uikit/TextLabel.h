// TextLabel: a graphic that shows a line or block of text (UTF-8, "\n" breaks lines).
//
// Every change of the text is reported to one process-wide observer, so the automation
// trace can record what the screen says without knowing the labels.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/uikit/Graphic.h"

namespace engine {

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class TextLabel : public Graphic {
public:
    using Observer = std::function<void(const TextLabel& label)>;

    const TextLabel* AsTextLabel() const override { return this; }

    int fontSize = 40;                                 // canvas units
    TextAlignment alignment = TextAlignment::MiddleCenter;
    // A rim of `outlineColor` around every stroke, `outlineWidth` canvas units wide, so
    // the text reads over any background; 0 draws none. It fades with the text.
    float outlineWidth = 0.0f;
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};

    const std::string& Text() const { return text_; }
    // Reports to the observer only when the text really changes.
    void SetText(std::string_view text);

    // Installs the observer of text changes (empty: none) and returns the one it replaced.
    static Observer SetObserver(Observer observer);

private:
    std::string text_;
};

}  // namespace engine
