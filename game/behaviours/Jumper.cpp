/*
 * Pulls the body down on each dispatched tick and, when the jump is armed and the button is down,
 * first replaces its vertical speed with the take-off speed.
 */
#include "game/behaviours/Jumper.h"

#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace Ostrel::HyperCasualGame {

void Jumper::OnCreated() {
    GameActorComponent::OnCreated();
    if (rb) rb->SetUseGravity(false);
    // The relay may outlive this behaviour, so the handler holds a weak handle.
    if (groundListener)
        groundListener->onTriggerEnter = [self = engine::Ref<Jumper>(this)](engine::Collider&) {
            if (Jumper* jumper = self.Get()) jumper->isGround = true;
        };
}

void Jumper::OnFixedUpdate() {
    if (!Require(static_cast<bool>(rb), "rigid body")) return;
    if (isGround && IsJumpButtonPressed) Jump();
    LocalGravity();
}

float Jumper::Gravity() const {
    const float world = std::abs(engine::PhysicsWorld::Current().Gravity().y);
    return world * (IsJumpButtonPressed ? GravityOnRising : GravityOnFalling);
}

void Jumper::Jump() {
    isGround = false;
    const engine::Vec3 velocity = rb->Velocity();
    // The take-off speed for a height h under gravity g is sqrt(2gh). With a world gravity of 10
    // and the button held, g is 17.5, and a height of 1.8 gives sqrt(63), about 7.9.
    rb->SetVelocity({velocity.x, std::sqrt(2.0f * Gravity() * JumpHeight), velocity.z});
}

void Jumper::LocalGravity() { rb->AddAcceleration({0.0f, -Gravity(), 0.0f}); }

}  // namespace Ostrel::HyperCasualGame
