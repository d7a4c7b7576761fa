/*
 * Owns the scene's objects and decides when their components' callbacks run. Attaching, building
 * and activation changes lead through Awaken and RefreshActivation, which compare the wanted state
 * with the callbacks already delivered. Destruction has two steps: Destroy only marks things dead,
 * and FlushDestroyed later runs the last callbacks, removes the pointers held in lists and frees
 * the memory. Callbacks may change the scene while it is being walked, hence the index loops,
 * swapped lists and flags set before each call.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/FaultBoundary.h"

namespace engine {

Scene::Scene() = default;
Scene::~Scene() { Clear(); }

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& object = *owned;
    object.serial_ = ++createdObjects_;
    // slot_ is the object's index in objects_, through which ReleaseFlushed finds it without a
    // search; it must be renewed whenever objects_ is compacted.
    object.slot_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent) {
        object.transform_.parent_ = parent;
        parent->children_.push_back(&object.transform_);
        parent->ChildrenChanged();
        // An object made under an inactive parent starts inactive, so its components are not
        // awakened until OnActiveChanged reaches it.
        object.activeInHierarchy_ = parent->GetSceneObject().ActiveInHierarchy();
    }
    return object;
}

void Scene::Build(const std::function<void()>& build) {
    ++buildDepth_;
    try {
        build();
    } catch (...) {
        --buildDepth_;
        throw;
    }
    // Only the outermost build wakes components, so OnCreated sees everything the nested builds
    // have put together.
    if (--buildDepth_ > 0) return;
    // Creation steps may add components (which then come alive at once) or build more.
    std::vector<Component*> batch;
    // Awaken can run code that attaches or builds more and so writes to pendingCreate_; the loop
    // walks its own list.
    batch.swap(pendingCreate_);
    for (Component* c : batch) {
        if (c->IsAlive() && c->owner_->ActiveInHierarchy()) Awaken(*c);
    }
}

void Scene::OnComponentAttached(Component& component) {
    // Listed even while disabled; the ticks test enabledCalled_, so switching a component on or
    // off leaves these lists alone.
    if (component.ticksFrame_) frameList_.push_back(&component);
    if (component.ticksFixed_) fixedList_.push_back(&component);
    if (buildDepth_ > 0) {
        pendingCreate_.push_back(&component);
        return;
    }
    if (component.owner_->ActiveInHierarchy()) Awaken(component);
}

void Scene::Awaken(Component& component) {
    if (!component.created_) {
        // Set before the call, so that an activation change made inside OnCreated cannot create
        // the component a second time.
        component.created_ = true;
        InvokeCallback({"OnCreated", &component}, [&] { component.OnCreated(); });
    }
    RefreshActivation(component);
}

// enabledCalled_ records which of OnEnabled and OnDisabled was delivered last. Callbacks run only
// when it differs from the wanted state, so repeated calls do nothing and the two alternate.
void Scene::RefreshActivation(Component& component) {
    const bool shouldBeEnabled = component.created_ && component.IsActiveAndEnabled();
    if (shouldBeEnabled && !component.enabledCalled_) {
        component.enabledCalled_ = true;
        // Systems are joined before OnEnabled and left after OnDisabled, so the component is
        // registered during both callbacks.
        component.JoinSystems();
        InvokeCallback({"OnEnabled", &component}, [&] { component.OnEnabled(); });
        if (!component.started_) {
            component.started_ = true;
            pendingStart_.push_back(&component);
        }
    } else if (!shouldBeEnabled && component.enabledCalled_) {
        component.enabledCalled_ = false;
        InvokeCallback({"OnDisabled", &component}, [&] { component.OnDisabled(); });
        component.LeaveSystems();
    }
}

void Scene::OnEnabledChanged(Component& component) {
    // A component not yet created waits for the end of the build, which reads its state then.
    if (buildDepth_ > 0 && !component.created_) return;
    if (!component.created_) {
        if (component.IsActiveAndEnabled()) Awaken(component);
        return;
    }
    RefreshActivation(component);
}

void Scene::OnActiveChanged(SceneObject& root) {
    // Recompute the cached flag down the subtree, then deliver the callbacks parents first.
    // A callback below may change the activation of another object: its own lists.
    NestedScratch<SceneObject*>::Lease changedLease(activationChanged_);
    NestedScratch<SceneObject*>::Lease stackLease(activationStack_);
    std::vector<SceneObject*>& changed = changedLease.List();
    std::vector<SceneObject*>& stack = stackLease.List();
    stack.push_back(&root);
    while (!stack.empty()) {
        SceneObject* object = stack.back();
        stack.pop_back();
        const Transform* parent = object->transform_.Parent();
        const bool active = object->activeSelf_ && (!parent || parent->GetSceneObject().activeInHierarchy_);
        // A descendant whose flag does not change ends the walk there, because everything below
        // depends on that flag. Switching off a root leaves the subtree of an already inactive
        // child untouched.
        if (active == object->activeInHierarchy_ && object != &root) continue;
        if (active != object->activeInHierarchy_) changed.push_back(object);
        object->activeInHierarchy_ = active;
        const auto& children = object->transform_.Children();
        // Pushed in reverse so that the first child is popped first, and siblings are visited in
        // their own order.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->GetSceneObject());
    }
    if (buildDepth_ > 0) return;
    for (SceneObject* object : changed) {
        // Index loop: a callback may add components to this very object.
        for (size_t i = 0; i < object->components_.size(); ++i) {
            Component& c = *object->components_[i];
            if (!c.IsAlive()) continue;
            if (!c.created_) {
                if (object->activeInHierarchy_) Awaken(c);
            } else {
                RefreshActivation(c);
            }
        }
    }
}

// Marks the whole subtree and queues each object once, the check for dead objects stopping
// repeats. Memory stays valid until the flush, so pointers held during the frame can still be
// asked IsAlive.
void Scene::MarkDestroyed(SceneObject& object) {
    if (!object.IsAlive()) return;
    object.MarkDead();
    destroyedObjects_.push_back(&object);
    for (auto& c : object.components_) c->MarkDead();
    for (Transform* child : object.transform_.Children()) MarkDestroyed(child->GetSceneObject());
}

void Scene::Destroy(SceneObject& object) {
    if (!object.IsAlive()) return;
    MarkDestroyed(object);
    destroyRequested_ = true;
}

void Scene::Destroy(Component& component) {
    if (!component.IsAlive()) return;
    component.MarkDead();
    // Dead from now on: a cache of the subtree that read it (a laid-out rectangle) must look again.
    component.GetTransform().MarkSubtreeChanged();
    destroyedComponents_.push_back(&component);
    destroyRequested_ = true;
}

void Scene::UnloadAll() {
    // Only roots are asked whether they survive; a child shares its root's fate. Roots returns a
    // separate list, so the walk does not depend on objects_.
    for (SceneObject* root : Roots())
        if (!root->SurvivesSceneChange()) Destroy(*root);
}

std::vector<SceneObject*> Scene::Roots() const {
    std::vector<SceneObject*> roots;
    for (const auto& object : objects_)
        if (object && object->IsAlive() && !object->transform_.Parent()) roots.push_back(object.get());
    return roots;
}

// Searches in creation order and returns the first active match, so an older object hides a newer
// one of the same name.
SceneObject* Scene::FindObject(std::string_view name) const {
    for (const auto& object : objects_)
        if (object && object->IsAlive() && object->ActiveInHierarchy() && object->Name() == name)
            return object.get();
    return nullptr;
}

void Scene::RunPendingStarts() {
    // A first activation may enable further components, which append here and are still served in
    // this pass; the index stays valid when the vector grows.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->IsActiveAndEnabled()) InvokeCallback({"OnFirstActivated", c}, [&] { c->OnFirstActivated(); });
    }
    pendingStart_.clear();
}

void Scene::FixedTick(float fixedDeltaTime) {
    const size_t count = fixedList_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = fixedList_[i];
        if (c->enabledCalled_ && c->IsAlive()) InvokeCallback({"OnFixedTick", c}, [&] { c->OnFixedTick(fixedDeltaTime); });
    }
}

void Scene::FrameTick(float deltaTime) {
    // The count is taken up front, so components attached during the pass get their first frame in
    // the next one.
    const size_t count = frameList_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = frameList_[i];
        if (c->enabledCalled_ && c->IsAlive()) InvokeCallback({"OnFrame", c}, [&] { c->OnFrame(deltaTime); });
    }
}

void Scene::FlushDestroyed() {
    if (!destroyRequested_) return;
    // Cleared before the callbacks, so that a Destroy made by one of them raises it again for the
    // check at the end.
    destroyRequested_ = false;

    // Anything parented under a dead object after the request goes with it. By index:
    // marking adds to the list.
    for (size_t i = 0; i < destroyedObjects_.size(); ++i)
        for (Transform* child : destroyedObjects_[i]->transform_.Children())
            MarkDestroyed(child->GetSceneObject());

    // A component gets OnDisabled only if OnEnabled was delivered, and OnDestroyed only if it was
    // created; one that never woke goes silently.
    auto finish = [](Component& c) {
        if (c.enabledCalled_) {
            c.enabledCalled_ = false;
            InvokeCallback({"OnDisabled", &c}, [&] { c.OnDisabled(); });
            c.LeaveSystems();
        }
        if (c.created_) InvokeCallback({"OnDestroyed", &c}, [&] { c.OnDestroyed(); });
    };

    // Callbacks first, while every object is still in place. Only the dying are walked, in
    // the order they were made; what the callbacks mark dead goes to the next flush.
    std::vector<Component*>& components = dyingComponents_;
    components.swap(destroyedComponents_);
    std::vector<SceneObject*>& dying = dyingObjects_;
    dying.swap(destroyedObjects_);
    // Marking goes parent by parent through the subtrees, so the list needs sorting by serial to
    // give creation order.
    std::sort(dying.begin(), dying.end(),
              [](const SceneObject* a, const SceneObject* b) { return a->serial_ < b->serial_; });
    // A component whose object is dying as well is left to the loop over objects, which would
    // otherwise finish it twice.
    for (Component* c : components)
        if (c->owner_->IsAlive()) finish(*c);
    for (SceneObject* object : dying) {
        for (size_t k = 0; k < object->components_.size(); ++k) finish(*object->components_[k]);
        object->flushed_ = true;
    }

    auto dead = [](const Component* c) { return !c->IsAlive(); };
    // These lists hold plain pointers, so the dead must leave them while their memory is still
    // there to be asked.
    std::erase_if(frameList_, dead);
    std::erase_if(fixedList_, dead);
    std::erase_if(pendingStart_, dead);
    std::erase_if(pendingCreate_, dead);

    for (Component* c : components) {
        if (!c->owner_->IsAlive()) continue;
        auto& list = c->owner_->components_;
        std::erase_if(list, [c](const std::unique_ptr<Component>& owned) { return owned.get() == c; });
    }
    // Each surviving parent drops its dead children in one pass: clearing a parent of
    // many children (a whole course) stays linear.
    std::vector<Transform*>& survivingParents = survivingParents_;
    for (SceneObject* object : dying) {
        Transform* parent = object->transform_.Parent();
        if (parent && parent->GetSceneObject().IsAlive()) {
            survivingParents.push_back(parent);
            // No stamp to raise: the object goes below, and with it whatever watched it.
            object->transform_.parent_ = nullptr;
        }
    }
    // Sorting brings equal parents together for unique: 300 dead children of one parent leave one
    // entry, and its child list is filtered once.
    std::sort(survivingParents.begin(), survivingParents.end());
    survivingParents.erase(std::unique(survivingParents.begin(), survivingParents.end()), survivingParents.end());
    for (Transform* parent : survivingParents) {
        std::erase_if(parent->children_, [](const Transform* child) { return !child->GetSceneObject().IsAlive(); });
        parent->ChildrenChanged();
    }
    survivingParents.clear();
    // Those marked by the callbacks stay until the next flush has called theirs.
    ReleaseFlushed(dying);
    // Both working lists are empty again here, as the swaps of a repeated flush expect.
    components.clear();
    // A destruction callback may have asked for more.
    if (destroyRequested_) FlushDestroyed();
}

void Scene::ReleaseFlushed(std::vector<SceneObject*>& flushed) {
    // Freeing an object leaves a null in its slot, so the other objects' slots stay right; walks
    // over objects_ must skip nulls.
    for (SceneObject* object : flushed) objects_[object->slot_].reset();  // in creation order
    holes_ += flushed.size();
    flushed.clear();
    // Compacts only when more than half the slots are empty, which spreads the cost over many
    // removals. Of 100 slots, 50 holes stay, while 51 shrink the list to 49 and renumber it.
    // Creation order is kept.
    if (holes_ * 2 <= objects_.size()) return;
    std::erase(objects_, nullptr);
    for (std::size_t slot = 0; slot < objects_.size(); ++slot) objects_[slot]->slot_ = slot;
    holes_ = 0;
}

void Scene::Clear() {
    // Takes every object, including those that survive a scene change.
    for (const auto& object : objects_)
        if (object) MarkDestroyed(*object);
    // MarkDestroyed does not raise this flag itself, and the flush returns at once without it.
    destroyRequested_ = true;
    FlushDestroyed();
}

}  // namespace engine
