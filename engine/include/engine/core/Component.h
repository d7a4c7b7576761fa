// Component: base of every behaviour that sits on a scene object.
//
// Lifecycle, funnelled through Scene so its order is written once:
//   OnCreated        creation step: at load or instantiation, or, for an object that
//                    starts inactive, at its first activation; runs once
//   OnEnabled        each time the component becomes active and enabled
//   OnFirstActivated once, before the component's first frame
//   OnFixedTick      every fixed tick (0.02 s of game time) while active and enabled
//   OnFrame          every frame while active and enabled
//   OnDisabled       each time it stops being active and enabled (also before destruction)
//   OnDestroyed      once, when destruction is carried out at the end of the frame
// These are called by the engine only. A component that does not override OnFrame or
// OnFixedTick costs nothing per frame: the scene only ticks the ones that do.
//
// An engine component that belongs to a system (the physics world, the camera, render
// or UI lists) joins it through the private JoinSystems/LeaveSystems, which it overrides as
// final: the scene runs them just before OnEnabled and just after OnDisabled, so an
// override of those that does not call its base still leaves the membership intact.
//
// Physics contacts reach only components that implement ContactListener.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {

class SceneObject;
class Transform;
class Scene;
class ContactListener;

class Component : public Tracked {
public:
    ~Component() override = default;

    SceneObject& GetSceneObject() const { return *owner_; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its scene object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnFirstActivated() {}
    virtual void OnFixedTick(float fixedDeltaTime) {}
    virtual void OnFrame(float deltaTime) {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}

    // Its contact listener side, when its type implements ContactListener (recorded when
    // it was added, so that delivering a contact searches nothing by type); else none.
    ContactListener* AsContactListener() const { return contactListener_; }
    // The dense index (`TypeSlot<Component>`) of the type it was made as, so that what a
    // system works out once about a type is kept in a table read by index.
    std::size_t MadeAsType() const { return madeAsType_; }

    // An animation event asked for the operation `function` on this object.
    virtual void OnAnimationEvent(std::string_view function) {}

private:
    friend class Scene;
    friend class SceneObject;

    virtual void JoinSystems() {}
    virtual void LeaveSystems() {}

    SceneObject* owner_ = nullptr;
    ContactListener* contactListener_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;     // OnCreated has run
    bool started_ = false;     // OnFirstActivated has run or is queued
    bool enabledCalled_ = false;  // OnEnabled delivered, OnDisabled owed
    bool ticksFrame_ = false;
    bool ticksFixed_ = false;
    std::size_t madeAsType_ = 0;
};

}  // namespace engine
