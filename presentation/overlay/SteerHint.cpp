/*
 * Swings the hand sideways on a sine around its starting x until the first steer. The object's own
 * active state serves as the "not steered yet" flag.
 */
#include "presentation/overlay/SteerHint.h"

#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/HcgPlayerData.h"

namespace Ostrel::HyperCasualGame {

void SteerHint::OnCreated() {
    if (hand) startX = hand->LocalPosition().x;
    GetSceneObject().SetActive(!HcgPlayerData::Instance().hasSteered);
}

void SteerHint::OnFrame(float deltaTime) {
    if (!hand) return;
    // Wrapping after one full period causes no jump, as the sine is equal at both ends. At 0.4 s,
    // a quarter of 1.6, the hand stands at startX + 160.
    clock = std::fmod(clock + deltaTime, SwingSeconds);
    engine::Vec3 p = hand->LocalPosition();
    p.x = startX + SwingPixels * std::sin(clock / SwingSeconds * 2.0f * std::numbers::pi_v<float>);
    hand->SetLocalPosition(p);
}

void SteerHint::Steered() {
    if (!GetSceneObject().ActiveSelf()) return;
    HcgPlayerData::MarkSteered();
    GetSceneObject().SetActive(false);
}

}  // namespace Ostrel::HyperCasualGame
