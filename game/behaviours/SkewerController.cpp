#include "game/behaviours/SkewerController.h"


#include "engine/core/MathMemo.h"
#include "engine/core/StableMath.h"
#include "game/actor/GameActor.h"

namespace Ostrel::HyperCasualGame {

void SkewerController::OnStart() { previousX = 0.0f; }

void SkewerController::OnFixedUpdate() {
    if (actor->State() == GameActor::ActorState::Idle) return;
    if (!Require(static_cast<bool>(skewerBody), "skewerBody")) return;
    // Both steps are a function of the rotation, the travel and the two speeds: standing
    // still where they were seen to change nothing, they would change nothing again.
    const Rest now{skewerBody->LocalRotation(), 傾きスピード, 戻るスピード};
    const float x = actor->GetTransform().Position().x;
    const bool still = engine::math::SameBits(x, previousX);  // dx = +0
    if (still && rest == now) return;
    傾く();
    もどーる();
    if (still && Rest{skewerBody->LocalRotation(), 傾きスピード, 戻るスピード} == now) rest = now;
}

void SkewerController::傾く() {
    const float x = actor->GetTransform().Position().x;
    const float dx = x - previousX;
    const engine::Vec3 euler = skewerBody->LocalEulerAngles();
    const float yaw = euler.y - dx * engine::stable::Cos(glm::radians(euler.y)) * 傾きスピード;
    skewerBody->SetLocalEulerAngles({euler.x, yaw, euler.z});
    previousX = x;
}

void SkewerController::もどーる() {
    skewerBody->SetLocalRotation(engine::math::Slerp(skewerBody->LocalRotation(), engine::math::Identity, 戻るスピード));
}

}  // namespace Ostrel::HyperCasualGame
