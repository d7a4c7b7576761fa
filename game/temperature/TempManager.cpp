/*
 * Carries each temperature change to the display, the height and the event hub. SetTemperature
 * stores the value first, because the phase tests read it, and publishes last. A missing slider,
 * label or animator is skipped and the rest still updated.
 */
#include "game/temperature/TempManager.h"

#include <fmt/format.h>

#include "engine/core/EventHub.h"
#include "engine/tween/Tweens.h"
#include "game/RunEvents.h"

namespace Ostrel::HyperCasualGame {

void TempManager::OnCreated() {
    GameActorComponent::OnCreated();
    events = &engine::EventHub::Current();
}

void TempManager::SetTemperature(float value) {
    temperature = value;
    if (Require(static_cast<bool>(slider), "slider")) slider->SetValue(value / 100.0f);
    if (Require(static_cast<bool>(label), "label")) label->SetText(fmt::format("{0:.0f}℃", value));
    if (Require(static_cast<bool>(animator), "animator"))
        animator->Play(IsIce() ? "Ice" : IsCloud() ? "Cloud" : "Water");
    Move();
    if (events) events->Publish(PhaseChanged{*this});
}

void TempManager::Move() {
    const bool cloud = IsCloud();
    // Ice and water share the ground height: going from 99 to 100 degrees starts a move, from 0 to
    // 50 does not.
    if (cloud == isUpPosition) return;
    isUpPosition = cloud;
    // Two moves at once would both drive the same local y.
    tween.Kill();
    tween = engine::tween::NewSequence();
    tween.Append(engine::tween::MoveLocalY(GetTransform(), cloud ? CloudHeight : GroundHeight, MoveSeconds)
                     .SetEase(engine::Ease::InOutQuad));
}

}  // namespace Ostrel::HyperCasualGame
