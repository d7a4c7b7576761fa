/*
 * Displays the coin count without keeping a copy: each refresh reads the progress record again.
 * Earning changes the record first and then refreshes, so the label holds the new total when the
 * punch begins.
 */
#include "presentation/display/CoinViewLayout.h"

#include <fmt/format.h>

#include "engine/tween/Tweens.h"
#include "engine/uikit/TextLabel.h"
#include "game/HcgPlayerData.h"

namespace Ostrel::HyperCasualGame {

void CoinViewLayout::OnCreated() {
    SingletonBehaviour::OnCreated();
    RefreshLabel();
}

void CoinViewLayout::EarnCoin(int amount) {
    HcgPlayerData::EarnCoin(amount);
    ShowCredited();
}

void CoinViewLayout::ShowCredited() {
    RefreshLabel();
    // Ends a running punch first, so that the new one does not start from a half-way scale.
    if (tween) tween.Complete();
    engine::Sequence punch = engine::tween::NewSequence();
    punch.Append(engine::tween::PunchScale(GetTransform(), engine::Vec3(1.0f), 0.2f, 10, 1.0f));
    punch.BindTo(GetSceneObject());
    tween = punch;
}

void CoinViewLayout::RefreshLabel() { coinLabel->SetText(fmt::format("{}", HcgPlayerData::Instance().coin)); }

}  // namespace Ostrel::HyperCasualGame
