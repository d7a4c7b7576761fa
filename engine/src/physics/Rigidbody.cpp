/*
 * Passes a body's setting changes, arrivals and departures on to its physics world; without a
 * world, setters just store the value.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
    // The world was handed this object by reference, so it must hear before the memory goes.
    if (world_) world_->Leave(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (world_) world_->Changed(*this);
}

void Rigidbody::SetMass(float mass) {
    if (mass_ == mass) return;
    mass_ = mass;
    if (world_) world_->Changed(*this);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    if (freezeRotation_ == freeze) return;
    freezeRotation_ = freeze;
    if (world_) world_->Changed(*this);
}

void Rigidbody::JoinSystems() {
    PhysicsWorld::Current().Enter(*this);
}

void Rigidbody::LeaveSystems() {
    if (world_) world_->Leave(*this);
}

}  // namespace engine
