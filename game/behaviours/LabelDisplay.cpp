/*
 * Writes the label on a tick only when its text differs; a defeat clears it directly, because the
 * actor is Idle by then.
 */
#include "game/behaviours/LabelDisplay.h"

namespace Ostrel::HyperCasualGame {

void LabelDisplay::OnFixedUpdate() {
    if (!Require(static_cast<bool>(label), "label")) return;
    if (label->Text() != LabelText) label->SetText(LabelText);
}

void LabelDisplay::OnDefeated() {
    LabelText.clear();
    if (!Require(static_cast<bool>(label), "label")) return;
    label->SetText("");
}

}  // namespace Ostrel::HyperCasualGame
