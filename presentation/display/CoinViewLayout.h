// CoinViewLayout: the coin counter of the progress record, punched when coins come in.
#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "shell/SingletonBehaviour.h"

namespace engine {
class TextLabel;
}

namespace Ostrel::HyperCasualGame {

class CoinViewLayout : public SingletonBehaviour<CoinViewLayout> {
public:
    engine::Ref<engine::TextLabel> coinLabel;  // set on the scene object

    // Adds to the record (which saves it), refreshes the label and punches the display.
    void EarnCoin(int amount);
    // Refreshes the label and punches the display, for coins the record holds already.
    void ShowCredited();

    // Shows the record's coins, for coins credited elsewhere (the result dialog's reward).
    void RefreshLabel();

    void OnCreated() override;

private:
    engine::Tween tween;
};

}  // namespace Ostrel::HyperCasualGame
