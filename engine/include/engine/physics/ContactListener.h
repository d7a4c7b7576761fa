// ContactListener: what a component implements to hear the physics world's contacts.
//
// Derive a component from it beside Component (`class Zone : public Component, public
// ContactListener`). After each step, the contacts that began or ended in it are told to
// the listeners of both objects, enabled or not; a collider on a body's child object is
// heard on the body's object too. Arguments are valid for the duration of the call only.
#pragma once

namespace engine {

class Collider;
struct Collision;

class ContactListener {
public:
    // A trigger on either side: `other` is the collider on the other side.
    virtual void OnTriggerEntered(Collider& other) {}
    virtual void OnTriggerExited(Collider& other) {}
    // Neither side a trigger.
    virtual void OnCollisionEntered(const Collision& collision) {}
    virtual void OnCollisionExited(const Collision& collision) {}

protected:
    ~ContactListener() = default;
};

}  // namespace engine
