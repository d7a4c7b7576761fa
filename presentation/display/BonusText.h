// BonusText: a label that pops up at a screen point, stays a moment and vanishes.
//
// Its object starts active so that this creation step runs at load and hides it.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class TextLabel;
}

namespace Ostrel::HyperCasualGame {

class BonusText : public engine::Component {
public:
    void Initialize(std::string_view text);
    // Shows `text` at `position` (screen pixels; on the overlay canvas world = screen)
    // for 1.2 s; a pop-up still on screen jumps to its end and stays shown for the new one.
    void Show(std::string_view text, engine::Vec2 position);

    void OnCreated() override;

private:
    engine::TextLabel* label = nullptr;
    engine::Tween tween;
};

}  // namespace Ostrel::HyperCasualGame
