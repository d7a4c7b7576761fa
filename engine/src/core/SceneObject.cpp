/*
 * Keeps the state of an object and its components and hands changes on to the Scene, which runs
 * the callbacks. activeSelf_ and enabled_ record what was asked for. ActiveInHierarchy and
 * IsActiveAndEnabled tell what results once the parents are counted.
 */
#include "engine/core/SceneObject.h"

#include <cassert>

#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32 && "layers are 0-31");
    layer_ = layer;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_.OnActiveChanged(*this);
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component, std::size_t madeAsType, bool ticksFrame,
                                  bool ticksFixed, ContactListener* contactListener) {
    assert(IsAlive() && "adding a component to a destroyed object");
    Component& c = *component;
    // These fields are filled before OnComponentAttached, which reads the owner and the tick flags
    // and may run OnCreated at once. The reference outlives the move, as the component itself
    // stays on the heap.
    c.owner_ = this;
    c.madeAsType_ = madeAsType;
    c.ticksFrame_ = ticksFrame;
    c.ticksFixed_ = ticksFixed;
    c.contactListener_ = contactListener;
    components_.push_back(std::move(component));
    scene_.OnComponentAttached(c);
}

Transform& Component::GetTransform() const { return owner_->GetTransform(); }
Scene& Component::GetScene() const { return owner_->GetScene(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    owner_->GetScene().OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return IsAlive() && enabled_ && owner_->ActiveInHierarchy();
}

}  // namespace engine
