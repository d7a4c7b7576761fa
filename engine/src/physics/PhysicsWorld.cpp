// [SECTION] set-up      the Bullet world and its broad phase
// [SECTION] membership  colliders and bodies entering, changing and leaving
// [SECTION] rebuild     Bullet objects made from the components, lazily
// [SECTION] step        sync from transforms, step, write back
// [SECTION] contacts    touching pairs, their difference between steps, delivery
// [SECTION] queries     ray casts
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FaultBoundary.h"
#include "engine/core/NestedScratch.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/Rigidbody.h"
#include "physics/BoxCollisionConfiguration.h"
#include "physics/PhysicsProxies.h"

namespace engine {

using detail::BodyProxy;
using detail::ColliderProxy;

namespace {

// Broad-phase filter bits: statics never pair with statics.
constexpr int BodyGroup = 1;
constexpr int StaticGroup = 2;
constexpr float MaxRayDistance = 1.0e7f;

btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

Vec3 Abs(const Vec3& v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

std::unique_ptr<btCollisionShape> MakeShape(const Collider& collider, const Vec3& scale) {
    const BoxCollider* box = collider.AsBox();
    if (!box) return std::make_unique<btEmptyShape>();
    const Vec3 half = glm::max(0.5f * Abs(box->Size() * scale), Vec3(1e-4f));
    auto shape = std::make_unique<btBoxShape>(ToBt(half));
    // Bullet keeps its margin inside the box; a thin box needs a thinner one.
    shape->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
    return shape;
}

Vec3 CenterOf(const Collider& collider) {
    const BoxCollider* box = collider.AsBox();
    return box ? box->Center() : Vec3(0.0f);
}

// World pose of the collider's shape: its transform plus the scaled, turned centre.
btTransform ShapePose(const Collider& collider) {
    const Transform& t = collider.GetTransform();
    const Quat rotation = t.Rotation();
    const Vec3 position = t.Position() + rotation * (CenterOf(collider) * t.LossyScale());
    return btTransform(ToBt(rotation), ToBt(position));
}

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return (std::uint64_t{std::min(a, b)} << 32) | std::max(a, b);
}

// Both sides of a contact hear of it: the collider's object, and its body's (`body`) when
// that is another object. Every live listener is told, enabled or not.
template <class Call>
void Notify(const Collider& self, const Rigidbody* body, const char* callback, Call&& call) {
    auto tell = [&](SceneObject& object) {
        const auto& components = object.Components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            ContactListener* listener = components[i]->AsContactListener();
            if (listener && components[i]->IsAlive())
                InvokeCallback({callback, components[i].get()}, [&] { call(*listener); });
        }
    };
    SceneObject& own = self.GetSceneObject();
    tell(own);
    if (body && &body->GetSceneObject() != &own) tell(body->GetSceneObject());
}

}  // namespace

struct PhysicsWorld::Impl {
    // A pair of colliders in contact, `a` having the lower id.
    struct Touch {
        std::uint64_t key = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        std::uint32_t idA = 0, idB = 0;
        bool trigger = false;
        bool announced = false;   // the enter was delivered, so an exit is owed
        std::uint32_t contactBegin = 0, contactCount = 0;  // in `contacts`, a's view then b's
    };
    struct Event {
        Touch touch;
        bool enter = false;
    };

    detail::BoxCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::vector<std::unique_ptr<ColliderProxy>> colliders;
    std::vector<std::unique_ptr<BodyProxy>> bodies;
    std::vector<ColliderProxy*> dirtyColliders;
    std::vector<BodyProxy*> dirtyBodies;
    std::vector<ColliderProxy*> followers;
    std::vector<detail::StaticPlacement> statics;
    std::uint64_t staticsCheckedAt = 0;  // LatestWatchedChange() when they were last checked
    std::uint32_t nextId = 1;
    // The broad phase moves a proxy into its static tree two updates after it last moved.
    static constexpr int SettlingSteps = 3;
    int staticsSettling = 0;
    // The static tree's rebuild pairs leaves bottom-up only in branches of this many.
    static constexpr int BottomUpLeaves = 2;

    std::vector<Touch> touching;  // sorted by key
    NestedScratch<Touch> endedContacts;
    std::vector<Touch> found;
    std::vector<Event> events;
    std::vector<ContactPoint> contacts;

    Impl() {
        world.setGravity(btVector3(0, 0, 0));
        // Only objects that move need fresh bounds; statics are not even in the list.
        world.setForceUpdateAllAabbs(false);
        // The static tree is rebalanced a little per step, not by a share of its size.
        broadphase.m_fupdates = 0;
    }

    ~Impl() {
        for (auto& proxy : colliders) DropObject(*proxy);
        for (auto& body : bodies) DropRigid(*body);
    }

    // -- [SECTION] rebuild ----------------------------------------------------------------

    // The first live body of the world on `object`, or none.
    static BodyProxy* BodyOn(const SceneObject& object) {
        for (const auto& c : object.Components()) {
            auto* body = dynamic_cast<Rigidbody*>(c.get());
            if (body && body->IsAlive() && body->proxy_) return body->proxy_;
        }
        return nullptr;
    }

    static BodyProxy* AttachedBody(const Collider& collider) {
        for (const Transform* t = &collider.GetTransform(); t; t = t->Parent())
            if (BodyProxy* body = BodyOn(t->GetSceneObject())) return body;
        return nullptr;
    }

    void DropObject(ColliderProxy& proxy) {
        if (proxy.object) {
            if (proxy.isStatic) {
                broadphase.destroyProxy(proxy.object->getBroadphaseHandle(), &dispatcher);
                proxy.object->setBroadphaseHandle(nullptr);
            } else {
                world.removeCollisionObject(proxy.object.get());
            }
        }
        if (proxy.object && !proxy.isStatic) std::erase(followers, &proxy);
        if (proxy.isStatic) {
            // Swap with the last: a course torn down drops thousands of statics, and
            // erasing each from the middle would be quadratic.
            statics[proxy.staticIndex] = statics.back();
            statics[proxy.staticIndex].proxy->staticIndex = proxy.staticIndex;
            statics.pop_back();
        }
        proxy.object.reset();
        proxy.shape.reset();
        proxy.isStatic = false;
    }

    void DropRigid(BodyProxy& body) {
        if (body.rigid) world.removeRigidBody(body.rigid.get());
        body.rigid.reset();
        body.shape.reset();
    }

    void MarkDirty(ColliderProxy& proxy) {
        if (proxy.dirty) return;
        proxy.dirty = true;
        proxy.dirtyIndex = dirtyColliders.size();
        dirtyColliders.push_back(&proxy);
    }

    void MarkDirty(BodyProxy& body) {
        if (body.dirty) return;
        body.dirty = true;
        dirtyBodies.push_back(&body);
    }

    void RebuildBody(BodyProxy& proxy) {
        proxy.dirty = false;
        DropRigid(proxy);
        Rigidbody& body = *proxy.body;
        ColliderProxy* previous = proxy.primary;
        proxy.primary = nullptr;
        for (const auto& c : body.GetSceneObject().Components()) {
            auto* box = dynamic_cast<BoxCollider*>(c.get());
            if (box && box->IsAlive() && box->proxy_) {
                proxy.primary = box->proxy_;
                break;
            }
        }
        if (previous && previous != proxy.primary) MarkDirty(*previous);

        const Transform& t = body.GetTransform();
        proxy.shapeScale = t.LossyScale();
        proxy.shape = proxy.primary ? MakeShape(*proxy.primary->collider, proxy.shapeScale)
                                    : std::make_unique<btEmptyShape>();
        const bool kinematic = body.IsKinematic();
        const float mass = kinematic ? 0.0f : std::max(body.Mass(), 1e-4f);
        btVector3 inertia(0, 0, 0);
        if (!kinematic && proxy.primary) proxy.shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, proxy.shape.get(), inertia);
        info.m_startWorldTransform = proxy.primary ? ShapePose(*proxy.primary->collider)
                                                   : btTransform(ToBt(t.Rotation()), ToBt(t.Position()));
        proxy.rigid = std::make_unique<btRigidBody>(info);
        btRigidBody& rigid = *proxy.rigid;
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        int flags = rigid.getCollisionFlags();
        if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (!proxy.primary || proxy.primary->collider->IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        rigid.setCollisionFlags(flags);
        rigid.setActivationState(DISABLE_DEACTIVATION);
        if (body.FreezeRotation()) rigid.setAngularFactor(0.0f);
        rigid.setLinearVelocity(ToBt(body.Velocity()));
        rigid.setUserPointer(proxy.primary);
        world.addRigidBody(&rigid, BodyGroup, proxy.primary ? BodyGroup | StaticGroup : 0);
        proxy.writtenPosition = t.Position();
        proxy.writtenRotation = t.Rotation();
        if (proxy.primary) {
            DropObject(*proxy.primary);
            proxy.primary->body = &proxy;
        }
    }

    void RebuildCollider(ColliderProxy& proxy) {
        proxy.dirty = false;
        BodyProxy* body = AttachedBody(*proxy.collider);
        if (body && body->dirty) RebuildBody(*body);
        proxy.body = body;
        if (body && body->primary == &proxy) return;  // lives in the body's btRigidBody
        DropObject(proxy);

        const Collider& collider = *proxy.collider;
        proxy.shapeScale = collider.GetTransform().LossyScale();
        proxy.shape = MakeShape(collider, proxy.shapeScale);
        proxy.object = std::make_unique<btCollisionObject>();
        btCollisionObject& object = *proxy.object;
        object.setCollisionShape(proxy.shape.get());
        object.setWorldTransform(ShapePose(collider));
        object.setUserPointer(&proxy);
        int flags = btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (body) {
            // Follows its body's hierarchy; it reports contacts but does not push.
            object.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            object.setActivationState(DISABLE_DEACTIVATION);
            world.addCollisionObject(&object, BodyGroup, BodyGroup | StaticGroup);
            followers.push_back(&proxy);
            return;
        }
        if (!collider.IsTrigger()) flags = 0;
        object.setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
        btVector3 min, max;
        proxy.shape->getAabb(object.getWorldTransform(), min, max);
        object.setBroadphaseHandle(broadphase.createProxy(min, max, proxy.shape->getShapeType(), &object,
                                                          StaticGroup, BodyGroup, &dispatcher));
        proxy.isStatic = true;
        proxy.staticIndex = statics.size();
        Transform& placement = collider.GetTransform();
        placement.Watch();
        statics.push_back({&placement, placement.WorldChangeStamp(), &proxy});
        staticsSettling = SettlingSteps;
    }

    // Re-places the statics whose transform, or one above it, changed since they were
    // placed. A course holds thousands of them, and in most steps none moved.
    void PlaceMovedStatics() {
        const std::uint64_t latest = Transform::LatestWatchedChange();
        if (latest <= staticsCheckedAt) return;
        staticsCheckedAt = latest;
        // Moved statics re-enter the broad phase one by one: in bit-reversed order, so that
        // a whole course moved at once does not grow its tree into a list.
        int bits = 0;
        while ((std::size_t{1} << bits) < statics.size()) ++bits;
        for (std::size_t k = 0; k < (std::size_t{1} << bits); ++k) {
            const std::size_t i = BitReversed(k, bits);
            if (i >= statics.size()) continue;
            detail::StaticPlacement& placement = statics[i];
            const std::uint64_t stamp = placement.transform->WorldChangeStamp();
            if (stamp <= placement.placedStamp) continue;
            placement.placedStamp = stamp;
            PlaceStatic(*placement.proxy);
        }
    }

    void PlaceStatic(ColliderProxy& proxy) {
        const Collider& collider = *proxy.collider;
        btCollisionObject& object = *proxy.object;
        const Vec3 scale = collider.GetTransform().LossyScale();
        const btTransform pose = ShapePose(collider);
        if (scale == proxy.shapeScale && pose == object.getWorldTransform()) return;
        if (scale != proxy.shapeScale) {
            // Box shapes are cheap: a new scale gets a new one rather than a scaled one.
            proxy.shape = MakeShape(collider, scale);
            proxy.shapeScale = scale;
            object.setCollisionShape(proxy.shape.get());
        }
        object.setWorldTransform(pose);
        btVector3 min, max;
        proxy.shape->getAabb(object.getWorldTransform(), min, max);
        broadphase.setAabb(object.getBroadphaseHandle(), min, max, &dispatcher);
        staticsSettling = SettlingSteps;
    }

    void Flush() {
        // Rebuilding may mark more (a primary that lost its place); index loops take them.
        for (std::size_t i = 0; i < dirtyBodies.size(); ++i)
            if (dirtyBodies[i]->dirty) RebuildBody(*dirtyBodies[i]);
        dirtyBodies.clear();
        // Colliders enter the broad phase one at a time, and a course laid in a line would
        // grow its tree into a list; taken in bit-reversed order they arrive well spread.
        const std::size_t count = dirtyColliders.size();
        int bits = 0;
        while ((std::size_t{1} << bits) < count) ++bits;
        for (std::size_t k = 0; k < (std::size_t{1} << bits); ++k) {
            const std::size_t i = BitReversed(k, bits);
            if (i < count && dirtyColliders[i] && dirtyColliders[i]->dirty) RebuildCollider(*dirtyColliders[i]);
        }
        for (std::size_t i = count; i < dirtyColliders.size(); ++i)
            if (dirtyColliders[i] && dirtyColliders[i]->dirty) RebuildCollider(*dirtyColliders[i]);
        dirtyColliders.clear();
    }

    static std::size_t BitReversed(std::size_t value, int bits) {
        std::size_t reversed = 0;
        for (int b = 0; b < bits; ++b) reversed |= ((value >> b) & 1u) << (bits - 1 - b);
        return reversed;
    }

    // -- [SECTION] step ----------------------------------------------------------------------

    void SyncFromTransforms(const Vec3& gravity) {
        for (auto& owned : bodies) {
            BodyProxy& proxy = *owned;
            Rigidbody& body = *proxy.body;
            const Transform& t = body.GetTransform();
            if (proxy.primary && t.LossyScale() != proxy.shapeScale) RebuildBody(proxy);
            btRigidBody& rigid = *proxy.rigid;
            const Vec3 position = t.Position();
            const Quat rotation = t.Rotation();
            const bool moved = position != proxy.writtenPosition || rotation != proxy.writtenRotation;
            if (body.IsKinematic() || moved) {
                const btTransform pose = proxy.primary ? ShapePose(*proxy.primary->collider)
                                                       : btTransform(ToBt(rotation), ToBt(position));
                rigid.setWorldTransform(pose);
                if (!body.IsKinematic()) rigid.setInterpolationWorldTransform(pose);
                proxy.writtenPosition = position;
                proxy.writtenRotation = rotation;
            }
            if (body.IsKinematic()) continue;
            rigid.setLinearVelocity(ToBt(body.velocity_));
            rigid.setGravity(ToBt(body.UseGravity() ? gravity : Vec3(0.0f)));
            rigid.applyCentralForce(ToBt(body.pendingAcceleration_ * body.Mass()));
        }
        for (ColliderProxy* follower : followers) follower->object->setWorldTransform(ShapePose(*follower->collider));
        PlaceMovedStatics();
    }

    // Statics enter the broad phase one by one, which leaves its tree lopsided for a
    // course laid in a line; once they have settled into the static tree, it is rebuilt
    // balanced, so that a body's query descends only a few levels. Bullet's own rebuild
    // (`optimize`) finishes every branch of up to 128 leaves bottom-up, at a cost cubic in
    // that count, which made it most of a level's start; splitting top-down to the last
    // pair builds as shallow a tree in n log n. The bodies' tree, a few leaves, is left.
    void SettleStatics() {
        if (staticsSettling > 0 && --staticsSettling == 0)
            broadphase.m_sets[btDbvtBroadphase::FIXED_SET].optimizeTopDown(BottomUpLeaves);
    }

    void WriteBack() {
        for (auto& owned : bodies) {
            BodyProxy& proxy = *owned;
            Rigidbody& body = *proxy.body;
            body.pendingAcceleration_ = Vec3(0.0f);
            if (body.IsKinematic()) continue;
            const btRigidBody& rigid = *proxy.rigid;
            Transform& t = body.GetTransform();
            const Quat rotation = FromBt(rigid.getWorldTransform().getRotation());
            const Vec3 center = proxy.primary ? CenterOf(*proxy.primary->collider) : Vec3(0.0f);
            t.SetRotation(rotation);
            t.SetPosition(FromBt(rigid.getWorldTransform().getOrigin()) - rotation * (center * t.LossyScale()));
            proxy.writtenPosition = t.Position();
            proxy.writtenRotation = t.Rotation();
            body.velocity_ = FromBt(rigid.getLinearVelocity());
        }
    }

    // -- [SECTION] contacts ----------------------------------------------------------------

    static bool Valid(const Collider* collider, std::uint32_t id) {
        return collider->proxy_ && collider->proxy_->id == id;
    }

    Touch* FindTouching(std::uint64_t key) {
        auto it = std::lower_bound(touching.begin(), touching.end(), key,
                                   [](const Touch& t, std::uint64_t k) { return t.key < k; });
        return it != touching.end() && it->key == key ? &*it : nullptr;
    }

    void CopyContacts(const btPersistentManifold& manifold, bool aIsBody0, Touch& touch) {
        touch.contactBegin = static_cast<std::uint32_t>(contacts.size());
        touch.contactCount = static_cast<std::uint32_t>(manifold.getNumContacts());
        for (int view = 0; view < 2; ++view) {
            // Bullet's normal points from body 1 towards body 0.
            const bool towardsBody0 = (view == 0) == aIsBody0;
            for (int i = 0; i < manifold.getNumContacts(); ++i) {
                const btManifoldPoint& p = manifold.getContactPoint(i);
                const Vec3 normal = FromBt(p.m_normalWorldOnB);
                contacts.push_back({0.5f * (FromBt(p.getPositionWorldOnA()) + FromBt(p.getPositionWorldOnB())),
                                    towardsBody0 ? normal : -normal, p.getDistance()});
            }
        }
    }

    void GatherTouching() {
        found.clear();
        contacts.clear();
        const int count = dispatcher.getNumManifolds();
        for (int m = 0; m < count; ++m) {
            const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
            auto* p0 = static_cast<ColliderProxy*>(manifold.getBody0()->getUserPointer());
            auto* p1 = static_cast<ColliderProxy*>(manifold.getBody1()->getUserPointer());
            if (!p0 || !p1 || manifold.getNumContacts() == 0) continue;
            // A collider whose destruction was asked for is gone for contacts already.
            if (!p0->collider->IsAlive() || !p1->collider->IsAlive()) continue;
            if (p0->body && p0->body == p1->body) continue;  // parts of one body
            const bool trigger = p0->collider->IsTrigger() || p1->collider->IsTrigger();
            if (trigger) {
                // A trigger counts overlap, not the contact margin around it.
                bool overlapping = false;
                for (int i = 0; i < manifold.getNumContacts(); ++i)
                    overlapping = overlapping || manifold.getContactPoint(i).getDistance() <= 0.0f;
                if (!overlapping) continue;
            }
            const bool aIsBody0 = p0->id < p1->id;
            const ColliderProxy& a = aIsBody0 ? *p0 : *p1;
            const ColliderProxy& b = aIsBody0 ? *p1 : *p0;
            Touch touch{PairKey(a.id, b.id), a.collider, b.collider, a.id, b.id, trigger};
            const Touch* before = FindTouching(touch.key);
            if (before) {
                touch.announced = before->announced;
            } else if (!trigger) {
                CopyContacts(manifold, aIsBody0, touch);
            }
            found.push_back(touch);
        }
        std::sort(found.begin(), found.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
        found.erase(std::unique(found.begin(), found.end(),
                                [](const Touch& x, const Touch& y) { return x.key == y.key; }),
                    found.end());
    }

    void Difference() {
        events.clear();
        auto old = touching.begin();
        auto now = found.begin();
        while (old != touching.end() || now != found.end()) {
            if (now == found.end() || (old != touching.end() && old->key < now->key)) {
                if (old->announced) {
                    events.push_back({*old, false});
                    events.back().touch.contactCount = 0;
                }
                ++old;
            } else if (old == touching.end() || now->key < old->key) {
                events.push_back({*now, true});
                ++now;
            } else {
                ++old;
                ++now;
            }
        }
        touching.swap(found);
    }

    // The body the world moves `collider` with, as of its last rebuild: the link kept in
    // its record, not a search up its hierarchy. None for a collider out of the world.
    static Rigidbody* BodyOf(const Collider& collider) {
        const ColliderProxy* proxy = collider.proxy_;
        Rigidbody* body = proxy && proxy->body ? proxy->body->body : nullptr;
        return body && body->IsAlive() ? body : nullptr;
    }

    Collision MakeCollision(const Touch& touch, bool forA) const {
        Collider* other = forA ? touch.b : touch.a;
        Collider* self = forA ? touch.a : touch.b;
        Collision collision;
        collision.collider = other;
        collision.rigidbody = BodyOf(*other);
        const std::uint32_t half = touch.contactCount;
        if (half > 0)
            collision.contacts = std::span<const ContactPoint>(contacts).subspan(touch.contactBegin + (forA ? 0 : half), half);
        const Vec3 otherVelocity = collision.rigidbody ? collision.rigidbody->Velocity() : Vec3(0.0f);
        const Rigidbody* own = BodyOf(*self);
        collision.relativeVelocity = otherVelocity - (own ? own->Velocity() : Vec3(0.0f));
        return collision;
    }

    // Tells one side, unless it left the world in an earlier callback.
    void Tell(const Touch& touch, bool forA, bool enter) {
        Collider& self = forA ? *touch.a : *touch.b;
        Collider& other = forA ? *touch.b : *touch.a;
        if (!self.IsAlive() || !Valid(&self, forA ? touch.idA : touch.idB)) return;
        const Rigidbody* body = BodyOf(self);
        if (touch.trigger) {
            Notify(self, body, enter ? "OnTriggerEntered" : "OnTriggerExited",
                   [&](ContactListener& l) { enter ? l.OnTriggerEntered(other) : l.OnTriggerExited(other); });
        } else {
            const Collision collision = MakeCollision(touch, forA);
            Notify(self, body, enter ? "OnCollisionEntered" : "OnCollisionExited",
                   [&](ContactListener& l) { enter ? l.OnCollisionEntered(collision) : l.OnCollisionExited(collision); });
        }
    }

    void Deliver() {
        for (std::size_t i = 0; i < events.size(); ++i) {
            const Event& event = events[i];
            const Touch& touch = event.touch;
            if (event.enter) {
                // Still touching, unless one side left the world in an earlier callback.
                Touch* current = FindTouching(touch.key);
                if (!current) continue;
                current->announced = true;
            }
            Tell(touch, true, event.enter);
            Tell(touch, false, event.enter);
        }
    }

    // The leaving collider's contacts end now; the side that stays is told.
    void EndContactsOf(const Collider& leaving) {
        // The exits told below may make more colliders leave.
        NestedScratch<Touch>::Lease lease(endedContacts);
        std::vector<Touch>& ended = lease.List();
        std::erase_if(touching, [&](const Touch& t) {
            if (t.a != &leaving && t.b != &leaving) return false;
            if (t.announced) ended.push_back(t);
            return true;
        });
        for (Touch& touch : ended) {
            touch.contactCount = 0;
            Tell(touch, touch.b == &leaving, false);
        }
    }
};

// -- [SECTION] set-up -------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine) : EngineService(engine), impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    for (auto& proxy : impl_->colliders) {
        proxy->collider->world_ = nullptr;
        proxy->collider->proxy_ = nullptr;
    }
    for (auto& body : impl_->bodies) {
        body->body->world_ = nullptr;
        body->body->proxy_ = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::Current() { return Engine::Current().Service<PhysicsWorld>(); }

// -- [SECTION] membership -----------------------------------------------------------------

void PhysicsWorld::Enter(Collider& collider) {
    if (collider.proxy_) return;
    auto owned = std::make_unique<ColliderProxy>();
    ColliderProxy& proxy = *owned;
    proxy.collider = &collider;
    proxy.id = impl_->nextId++;
    proxy.index = impl_->colliders.size();
    impl_->colliders.push_back(std::move(owned));
    collider.world_ = this;
    collider.proxy_ = &proxy;
    impl_->MarkDirty(proxy);
    // A body on its own object may take it as its shape; one above it only carries it.
    if (BodyProxy* body = Impl::BodyOn(collider.GetSceneObject())) impl_->MarkDirty(*body);
}

void PhysicsWorld::Leave(Collider& collider) {
    ColliderProxy* proxy = collider.proxy_;
    if (!proxy) return;
    impl_->EndContactsOf(collider);
    impl_->DropObject(*proxy);
    if (proxy->body && proxy->body->primary == proxy) {
        proxy->body->primary = nullptr;
        proxy->body->rigid->setUserPointer(nullptr);
        impl_->MarkDirty(*proxy->body);
    }
    // Left as a hole rather than erased: a whole course leaving at once would make the
    // erasing quadratic, and the order of the rest keeps the broad phase well spread.
    if (proxy->dirty) impl_->dirtyColliders[proxy->dirtyIndex] = nullptr;
    auto& list = impl_->colliders;
    const std::size_t index = proxy->index;
    list[index].swap(list.back());
    list[index]->index = index;
    list.pop_back();
    collider.world_ = nullptr;
    collider.proxy_ = nullptr;
}

void PhysicsWorld::Changed(Collider& collider) {
    ColliderProxy* proxy = collider.proxy_;
    if (!proxy) return;
    impl_->MarkDirty(*proxy);
    if (proxy->body && proxy->body->primary == proxy) impl_->MarkDirty(*proxy->body);
}

void PhysicsWorld::Enter(Rigidbody& body) {
    if (body.proxy_) return;
    auto owned = std::make_unique<BodyProxy>();
    BodyProxy& proxy = *owned;
    proxy.body = &body;
    proxy.index = impl_->bodies.size();
    impl_->bodies.push_back(std::move(owned));
    body.world_ = this;
    body.proxy_ = &proxy;
    impl_->MarkDirty(proxy);
    // Colliders at and below it now move with it.
    for (Collider* collider : body.GetSceneObject().GetComponentsInChildren<Collider>())
        if (collider->proxy_) impl_->MarkDirty(*collider->proxy_);
}

void PhysicsWorld::Leave(Rigidbody& body) {
    BodyProxy* proxy = body.proxy_;
    if (!proxy) return;
    for (auto& collider : impl_->colliders) {
        if (collider->body != proxy) continue;
        collider->body = nullptr;
        impl_->MarkDirty(*collider);
    }
    impl_->DropRigid(*proxy);
    if (proxy->dirty) std::erase(impl_->dirtyBodies, proxy);
    auto& list = impl_->bodies;
    const std::size_t index = proxy->index;
    list[index].swap(list.back());
    list[index]->index = index;
    list.pop_back();
    body.world_ = nullptr;
    body.proxy_ = nullptr;
}

void PhysicsWorld::Changed(Rigidbody& body) {
    if (body.proxy_) impl_->MarkDirty(*body.proxy_);
}

// -- [SECTION] step ---------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float fixedDeltaTime) {
    Impl& impl = *impl_;
    impl.Flush();
    impl.SyncFromTransforms(gravity_);
    impl.world.stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
    impl.SettleStatics();
    impl.WriteBack();
    impl.GatherTouching();
    impl.Difference();
    impl.Deliver();
}

// -- [SECTION] queries ------------------------------------------------------------------------

namespace {

struct LayerRayCallback : btCollisionWorld::ClosestRayResultCallback {
    LayerRayCallback(const btVector3& from, const btVector3& to, std::uint32_t mask)
        : ClosestRayResultCallback(from, to), layerMask(mask) {}

    bool needsCollision(btBroadphaseProxy* handle) const override {
        const auto* object = static_cast<const btCollisionObject*>(handle->m_clientObject);
        const auto* proxy = static_cast<const ColliderProxy*>(object->getUserPointer());
        if (!proxy) return false;
        const int layer = proxy->collider->GetSceneObject().Layer();
        return (layerMask >> layer) & 1u;
    }

    std::uint32_t layerMask;
};

}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask) {
    const float length = glm::length(direction);
    if (!(length > 1e-6f) || !(maxDistance > 0.0f) || layerMask == 0) return false;
    impl_->Flush();
    impl_->PlaceMovedStatics();
    const float distance = std::min(maxDistance, MaxRayDistance);
    const Vec3 to = origin + direction / length * distance;
    LayerRayCallback callback(ToBt(origin), ToBt(to), layerMask);
    impl_->world.rayTest(ToBt(origin), ToBt(to), callback);
    if (!callback.hasHit()) return false;
    hit.point = FromBt(callback.m_hitPointWorld);
    hit.normal = FromBt(callback.m_hitNormalWorld);
    hit.distance = callback.m_closestHitFraction * distance;
    hit.collider = static_cast<const ColliderProxy*>(callback.m_collisionObject->getUserPointer())->collider;
    return true;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, std::uint32_t layerMask) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask);
}

}  // namespace engine
