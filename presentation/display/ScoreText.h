// ScoreText: the score label, which pulses whenever its text changes.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class TextLabel;
}

namespace Ostrel::HyperCasualGame {

class ScoreText : public engine::Component {
public:
    // Sets the text with no animation.
    void Initialize(std::string_view text);
    // Sets the text and plays the pulse; a pulse still running first jumps to its end.
    void SetText(std::string_view text);

    void OnCreated() override;

private:
    engine::TextLabel* label = nullptr;
    engine::Tween tween;
};

}  // namespace Ostrel::HyperCasualGame
