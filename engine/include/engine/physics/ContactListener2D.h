// ContactListener2D: the 2D contact callbacks, for a component that takes them.
//
// The engine runs no 2D simulation: a host that has one (or a test) calls these itself.
#pragma once

namespace engine {

class Collider2D;
struct Collision2D;

class ContactListener2D {
public:
    virtual void OnTriggerEntered2D(Collider2D& other) {}
    virtual void OnTriggerExited2D(Collider2D& other) {}
    virtual void OnCollisionEntered2D(const Collision2D& collision) {}
    virtual void OnCollisionExited2D(const Collision2D& collision) {}

protected:
    ~ContactListener2D() = default;
};

}  // namespace engine
