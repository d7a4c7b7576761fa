/*
 * Turns the values of one finished run into the end-of-run dialog and, in the same call, pays the
 * run's coins into the progress record. The title and play-again buttons take their actions anew
 * at each Setup.
 */
#include "presentation/dialogs/HcgResultModal.h"

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/uikit/TextLabel.h"
#include "game/HcgPlayerData.h"
#include "ui/buttons/IgnoreDoubleTapButton.h"

namespace Ostrel {

void HcgResultModal::OnCreated() {
    watchAdButton->onSingleTap = [this] { WatchAd(); };
}

void HcgResultModal::Setup(std::string_view resultText, engine::Color resultColor, bool isNewRecord, int score,
                           int coin, Callback onBackToTitle, Callback onPlayAgain) {
    resultLabel->SetText(resultText);
    resultLabel->color = resultColor;
    newRecordLabel->GetSceneObject().SetActive(isNewRecord);
    scoreLabel->SetText(fmt::format("{} pt", score));
    rewardArea->SetActive(coin >= 0);
    rewardLabel->SetText(fmt::format("{}", coin));
    // Setup credits as well as shows, so it should run once per run: two calls with 5 would pay
    // 10, while -1 pays nothing.
    if (coin >= 0) HcgPlayerData::EarnCoin(coin);
    watchAdButton->GetSceneObject().SetActive(false);
    backToTitleButton->onSingleTap = std::move(onBackToTitle);
    // Tested before the move below, as a moved-from std::function has no defined content.
    const bool canPlayAgain = static_cast<bool>(onPlayAgain);
    playAgainButton->onSingleTap = std::move(onPlayAgain);
    playAgainButton->GetSceneObject().SetActive(canPlayAgain);
}

}  // namespace Ostrel
