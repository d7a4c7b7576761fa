// The physics world over Bullet: contacts and their delivery, bodies, ray casts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Builds small scenes of boxes and bodies, steps the engine, and checks the enter and exit lines
// written by the probes, along with positions, velocities and ray hits. Boxes made by the
// fixture's Box helper carry a ContactProbe. The probes share one journal, so its order is the
// order of delivery, and Take empties it so that the next check sees new lines alone. Each step
// lasts Tick seconds, which makes one fixed tick. The ray cast tests at the end add two walls and
// a pillar to the same fixture.
constexpr float Tick = 0.02f;

// Writes "<object> enter|exit trigger|collision <other object>" lines.
class ContactProbe : public Component, public ContactListener {
public:
    explicit ContactProbe(std::vector<std::string>& journal) : journal_(journal) {}
    void OnTriggerEntered(Collider& other) override { Note("enter trigger", other); }
    void OnTriggerExited(Collider& other) override { Note("exit trigger", other); }
    void OnCollisionEntered(const Collision& collision) override {
        Note("enter collision", *collision.collider);
        // Copied, so a test can look at the points after the callback has returned. A later enter
        // replaces them.
        lastContacts.assign(collision.contacts.begin(), collision.contacts.end());
        lastOther = collision.rigidbody;
    }
    void OnCollisionExited(const Collision& collision) override { Note("exit collision", *collision.collider); }

    std::vector<ContactPoint> lastContacts;
    // Null before the first collision, and also when the other object has no body, as with a
    // static ground.
    Rigidbody* lastOther = nullptr;

private:
    void Note(const char* what, Collider& other) {
        journal_.push_back(GetSceneObject().Name() + " " + what + " " + other.GetSceneObject().Name());
    }
    std::vector<std::string>& journal_;
};

// Moves its object along +z by a fixed distance each fixed tick, as a script would.
class Mover : public Component {
public:
    explicit Mover(float stepPerTick) : step_(stepPerTick) {}
    // The distance is per tick and ignores the time argument: 0.1 each tick of 0.02 s makes 5
    // units a second.
    void OnFixedTick(float) override {
        Transform& t = GetTransform();
        t.SetPosition(t.Position() + Vec3(0, 0, step_));
    }

private:
    float step_;
};

class PhysicsWorldTest : public ::testing::Test {
protected:
    // Makes a static box, as no Rigidbody is added. Passing the object to Body afterwards makes it
    // kinematic or dynamic.
    SceneObject& Box(const std::string& name, const Vec3& position, const Vec3& size = Vec3(1.0f),
                     bool trigger = false) {
        SceneObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<BoxCollider>(size).SetTrigger(trigger);
        object.AddComponent<ContactProbe>(journal);
        return object;
    }
    Rigidbody& Body(SceneObject& object, bool kinematic) {
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.SetKinematic(kinematic);
        return body;
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) engine.Step(Tick);
    }
    // Returns the lines written so far and leaves the journal empty in one step.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    Engine engine;
    Scene& scene = engine.GetScene();
    // Looked up after the engine above has been built, so the order of these members matters.
    PhysicsWorld& world = PhysicsWorld::Current();
    std::vector<std::string> journal;
};

using Lines = std::vector<std::string>;

TEST_F(PhysicsWorldTest, KinematicBoxMovedByAScriptPassesATriggerWithOneEnterAndOneExit) {
    SceneObject& actor = Box("actor", Vec3(0, 0, -3));
    Body(actor, true);
    // The actor's front face starts at z = -2.5 and the zone's near face is at -0.5, so they meet
    // after 2.0 / 0.1 = 20 ticks. At tick 25 the actor's centre is at -0.5.
    actor.AddComponent<Mover>(0.1f);
    Box("zone", Vec3(0, 0, 0), Vec3(2, 2, 1), true);

    Ticks(25);  // the actor's front reaches the zone after about 15 ticks, still inside at 25
    EXPECT_EQ(Take(), (Lines{"actor enter trigger zone", "zone enter trigger actor"}));
    // The actor's back face passes the zone's far face, z = 0.5, when its centre passes 1.0, about
    // tick 40. At tick 55 the centre is at 2.5.
    Ticks(30);  // and leaves it behind
    EXPECT_EQ(Take(), (Lines{"actor exit trigger zone", "zone exit trigger actor"}));
    Ticks(20);
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsWorldTest, StaticCollidersNeverTouchEachOther) {
    Box("a", Vec3(0.0f));
    // The boxes overlap by 0.8 and this one is a trigger, but without a body on either side no
    // contact is reported.
    Box("b", Vec3(0.2f, 0, 0), Vec3(1.0f), true);
    Ticks(5);
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsWorldTest, FallingBodyLandsOnAStaticBoxWithOneCollisionRecord) {
    SceneObject& ground = Box("ground", Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
    SceneObject& faller = Box("faller", Vec3(0, 1.0f, 0));
    Rigidbody& body = Body(faller, false);
    // Keeps the box upright, so that it rests with its centre half its height, 0.5, above the
    // ground's top at y = 0.
    body.SetFreezeRotation(true);

    Ticks(60);
    // Each side hears of the landing once, although the contact lasts for many ticks after it.
    EXPECT_EQ(Take(), (Lines{"ground enter collision faller", "faller enter collision ground"}));
    EXPECT_NEAR(faller.GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(body.Velocity().y, 0.0f, 0.2f);

    const auto& groundSide = *ground.GetComponent<ContactProbe>();
    ASSERT_FALSE(groundSide.lastContacts.empty());
    EXPECT_EQ(groundSide.lastOther, &body);
    // Seen from the ground, the normal points from the faller down into the ground.
    EXPECT_NEAR(groundSide.lastContacts[0].normal.y, -1.0f, 1e-3f);
    // Each side gets the normal pointing from the other object towards itself, so the two have
    // opposite signs.
    EXPECT_NEAR(faller.GetComponent<ContactProbe>()->lastContacts[0].normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(faller.GetComponent<ContactProbe>()->lastOther, nullptr);
}

TEST_F(PhysicsWorldTest, BodyTakesItsBoxWhicheverComesFirst) {
    Box("ground", Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
    enum class Order { BodyFirst, BoxFirst, BoxAStepAfterTheBody };
    for (Order order : {Order::BodyFirst, Order::BoxFirst, Order::BoxAStepAfterTheBody}) {
        SceneObject& faller = scene.CreateObject("faller");
        faller.GetTransform().SetPosition(Vec3(0, 2, 0));
        if (order != Order::BoxFirst) faller.AddComponent<Rigidbody>().SetFreezeRotation(true);
        // Steps the body while it has no collider at all, so the box has to be taken up by a body
        // already in the world.
        if (order == Order::BoxAStepAfterTheBody) Ticks(1);
        faller.AddComponent<BoxCollider>();
        if (order == Order::BoxFirst) faller.AddComponent<Rigidbody>().SetFreezeRotation(true);
        Ticks(80);
        EXPECT_NEAR(faller.GetTransform().Position().y, 0.5f, 0.05f) << static_cast<int>(order);
        // Resting on the ground is not enough: the collider must also name this object's body as
        // its own.
        EXPECT_EQ(faller.GetComponent<Collider>()->AttachedRigidbody(), faller.GetComponent<Rigidbody>());
        // Removed so that the next faller lands on the ground and not on this one.
        scene.Destroy(faller);
    }
}

TEST_F(PhysicsWorldTest, AddedAccelerationIgnoresMassAndGravityCanBeSwitchedOff) {
    for (float mass : {1.0f, 5.0f}) {
        SceneObject& object = scene.CreateObject("body");
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.SetMass(mass);
        // With gravity off, the added acceleration is the sole source of velocity: -20 * 0.02 =
        // -0.4 for both masses. A force would give the heavier body a fifth of that.
        body.SetUseGravity(false);
        body.AddAcceleration(Vec3(0, -20, 0));
        Ticks(1);
        EXPECT_NEAR(body.Velocity().y, -20 * Tick, 1e-4f) << "mass " << mass;
        Ticks(1);  // the acceleration was for one step only
        EXPECT_NEAR(body.Velocity().y, -20 * Tick, 1e-4f) << "mass " << mass;
        scene.Destroy(object);
    }
    SceneObject& falling = scene.CreateObject("falling");
    Rigidbody& body = falling.AddComponent<Rigidbody>();
    // Set after the body was created, so the change has to reach bodies that already exist: -10 *
    // 0.02 = -0.2 after one tick.
    world.SetGravity(Vec3(0, -10, 0));
    Ticks(1);
    EXPECT_NEAR(body.Velocity().y, -10 * Tick, 1e-4f);
}

TEST_F(PhysicsWorldTest, TransformsMovedDirectlyAreTakenUpBeforeTheNextStep) {
    SceneObject& kinematic = Box("kinematic", Vec3(0, 0, -10));
    Body(kinematic, true);
    SceneObject& dynamic = Box("dynamic", Vec3(20, 0, 0));
    Rigidbody& body = Body(dynamic, false);
    body.SetUseGravity(false);
    body.SetVelocity(Vec3(1, 0, 0));
    // Spans -2 to 2 on each axis, so both boxes start well outside it.
    Box("zone", Vec3(0.0f), Vec3(4.0f), true);
    Ticks(2);
    ASSERT_TRUE(Take().empty());

    kinematic.GetTransform().SetPosition(Vec3(0.0f));
    Ticks(1);
    EXPECT_EQ(Take(), (Lines{"kinematic enter trigger zone", "zone enter trigger kinematic"}));

    // At z = 1.8 the box reaches into the zone, which ends at 2, but stays clear of the kinematic
    // box, which ends at 0.5.
    dynamic.GetTransform().SetPosition(Vec3(0, 0, 1.8f));  // a teleport keeps the velocity
    Ticks(1);
    EXPECT_EQ(Take(), (Lines{"dynamic enter trigger zone", "zone enter trigger dynamic"}));
    // One step at speed 1 from the new place gives 0.02. Had the step gone on from the old place,
    // x would still be above 20.
    EXPECT_NEAR(dynamic.GetTransform().Position().x, Tick * 1.0f, 1e-4f);
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-4f);
}

// A static trigger placed and stepped at z = 10, then moved to the origin by one of these
// (`tick` steps the world in between, as frames would).
TEST_F(PhysicsWorldTest, MovedStaticColliderIsFoundAtItsNewPlaceNotItsOld) {
    struct Case {
        const char* name;
        // A plain function pointer takes only lambdas without captures, so all they need comes in
        // as arguments.
        void (*move)(Scene&, SceneObject& zone, SceneObject& piece, const std::function<void()>& tick);
    };
    const Case cases[] = {
        {"zone moved", [](Scene&, SceneObject& zone, SceneObject&, const std::function<void()>&) {
             zone.GetTransform().SetPosition(Vec3(0.0f));
         }},
        {"its parent moved", [](Scene&, SceneObject&, SceneObject& piece, const std::function<void()>&) {
             piece.GetTransform().SetPosition(Vec3(0.0f));
         }},
        {"its new parent moved", [](Scene& s, SceneObject& zone, SceneObject&, const std::function<void()>& tick) {
             SceneObject& carrier = s.CreateObject("carrier");
             carrier.GetTransform().SetPosition(Vec3(0, 0, 10));
             zone.GetTransform().SetParent(&carrier.GetTransform());
             // Lets the world step once with the new parent in place before that parent moves.
             tick();
             carrier.GetTransform().SetPosition(Vec3(0.0f));
         }},
    };
    for (const Case& c : cases) {
        SceneObject& actor = Box("actor", Vec3(0.0f), Vec3(0.5f));
        Body(actor, true);
        SceneObject& piece = scene.CreateObject("piece");
        piece.GetTransform().SetPosition(Vec3(0, 0, 10));
        SceneObject& zone = Box("zone", Vec3(0.0f), Vec3(2.0f), true);
        // With false the zone keeps its local position of 0 instead of its world position, and so
        // ends up at the piece's place, z = 10.
        zone.GetTransform().SetParent(&piece.GetTransform(), false);
        // A layer of its own, so the masked rays below can hit the zone but not the actor.
        zone.SetLayer(30);
        Ticks(3);
        ASSERT_TRUE(Take().empty()) << c.name;
        // The zone spans z = 9 to 11, so the ray from z = 5 meets it after 4 units.
        ASSERT_TRUE(world.Raycast(Vec3(0, 0, 5), Vec3(0, 0, 1), 10, 1u << 30)) << c.name;

        c.move(scene, zone, piece, [&] { Ticks(1); });
        // No tick has run since the last move, so the ray cast itself has to take up the new
        // placement.
        EXPECT_FALSE(world.Raycast(Vec3(0, 0, 5), Vec3(0, 0, 1), 10, 1u << 30)) << c.name << ": old place";
        EXPECT_TRUE(world.Raycast(Vec3(0, 0, -5), Vec3(0, 0, 1), 10, 1u << 30)) << c.name << ": new place";
        Ticks(1);
        EXPECT_EQ(Take(), (Lines{"actor enter trigger zone", "zone enter trigger actor"})) << c.name;

        for (SceneObject* root : scene.Roots()) scene.Destroy(*root);
        // Lets the destroyed objects leave the world, and the Take after it drops any lines this
        // causes, so the next case starts with an empty journal.
        Ticks(1);
        Take();
    }
}

TEST_F(PhysicsWorldTest, ColliderLeavingTheWorldEndsItsContactsForTheSideThatStays) {
    struct Case {
        const char* name;
        void (*leave)(Scene&, SceneObject&);
    };
    const Case cases[] = {
        {"deactivated", [](Scene&, SceneObject& o) { o.SetActive(false); }},
        {"destroyed", [](Scene& s, SceneObject& o) { s.Destroy(o); }},
        {"destroyed and flushed", [](Scene& s, SceneObject& o) {
             s.Destroy(o);
             s.FlushDestroyed();
         }},
        {"collider disabled", [](Scene&, SceneObject& o) { o.GetComponent<Collider>()->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SceneObject& actor = Box("actor", Vec3(0.0f));
        Body(actor, true);
        SceneObject& zone = Box("zone", Vec3(0.0f), Vec3(2.0f), true);
        // Two of the cases destroy the zone, so the clean-up below asks this handle before it
        // touches the object again.
        const Ref<SceneObject> zoneHandle = zone;
        Ticks(1);
        ASSERT_EQ(Take().size(), 2u) << c.name;
        c.leave(scene, zone);
        Ticks(1);
        // The zone has left and hears nothing; the actor still gets the exit that matches its
        // enter.
        EXPECT_EQ(Take(), (Lines{"actor exit trigger zone"})) << c.name;
        Ticks(2);
        EXPECT_TRUE(Take().empty()) << c.name;
        scene.Destroy(actor);
        if (zoneHandle) scene.Destroy(*zoneHandle);
        Ticks(1);
        Take();
    }
}

TEST_F(PhysicsWorldTest, ColliderWhoseOnEnabledAndOnDisabledSkipTheBaseStillJoinsAndLeavesTheWorld) {
    struct OwnHooks : BoxCollider {
        using BoxCollider::BoxCollider;
        // Neither override calls the base, so joining and leaving the world must not depend on
        // these hooks.
        void OnEnabled() override {}
        void OnDisabled() override {}
    };
    SceneObject& actor = Box("actor", Vec3(0.0f));
    Body(actor, true);
    SceneObject& zone = scene.CreateObject("zone");
    OwnHooks& collider = zone.AddComponent<OwnHooks>(Vec3(2.0f));
    collider.SetTrigger(true);
    zone.AddComponent<ContactProbe>(journal);
    Ticks(1);
    EXPECT_EQ(Take(), (Lines{"actor enter trigger zone", "zone enter trigger actor"}));
    RaycastHit hit;
    // The zone's top is at y = 1 and the actor's at 0.5, so the ray from above meets the zone
    // first. Triggers count as hits.
    ASSERT_TRUE(world.Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), hit, 10));
    EXPECT_EQ(hit.collider, &collider);

    collider.SetEnabled(false);
    Ticks(1);
    EXPECT_EQ(Take(), (Lines{"actor exit trigger zone"}));
    // The actor lies in the ray's path too. With it out of the way, a miss shows that the disabled
    // collider has left.
    actor.SetActive(false);
    EXPECT_FALSE(world.Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10));
}

TEST_F(PhysicsWorldTest, ReactivatedTriggerReportsANewEnter) {
    SceneObject& actor = Box("actor", Vec3(0.0f));
    Body(actor, true);
    SceneObject& zone = Box("zone", Vec3(0.0f), Vec3(2.0f), true);
    Ticks(1);
    zone.SetActive(false);
    // Drops the first enter lines and whatever the deactivation wrote, leaving the journal to the
    // new contact.
    Take();
    // No tick runs between switching off and on again, yet the old pair must not pass for one that
    // is still going on.
    zone.SetActive(true);
    Ticks(1);
    EXPECT_EQ(Take(), (Lines{"actor enter trigger zone", "zone enter trigger actor"}));
}

TEST_F(PhysicsWorldTest, ChildColliderReportsToItselfAndToItsBodysObject) {
    SceneObject& actor = scene.CreateObject("actor");
    actor.AddComponent<ContactProbe>(journal);
    // The actor has a body but no collider of its own; the child's box below belongs to this body.
    Body(actor, true);
    SceneObject& sensor = scene.CreateObject("sensor", &actor.GetTransform());
    sensor.GetTransform().SetLocalPosition(Vec3(0, -1, 0));
    sensor.AddComponent<BoxCollider>(Vec3(0.5f)).SetTrigger(true);
    sensor.AddComponent<ContactProbe>(journal);
    // The ground's top is at y = -0.95 and the sensor's bottom at -1.25, so they overlap from the
    // start.
    Box("ground", Vec3(0, -1.2f, 0), Vec3(4, 0.5f, 4));
    Ticks(1);
    // The ground gets one line, not two, and it names the sensor whose box touched it, not the
    // actor.
    EXPECT_EQ(Take(), (Lines{"sensor enter trigger ground", "actor enter trigger ground", "ground enter trigger sensor"}));
}

// The sensor's contacts reach the object of the body it has at the time: none at first (a
// static sensor touches no static), then one added above it, then none once that is gone.
TEST_F(PhysicsWorldTest, ChildColliderReportsToTheBodyItHasNow) {
    struct Case {
        const char* name;
        void (*remove)(Scene&, Rigidbody&);
    };
    const Case cases[] = {
        {"body destroyed", [](Scene& s, Rigidbody& body) { s.Destroy(body); }},
        {"body disabled", [](Scene&, Rigidbody& body) { body.SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SceneObject& actor = scene.CreateObject("actor");
        actor.AddComponent<ContactProbe>(journal);
        SceneObject& sensor = scene.CreateObject("sensor", &actor.GetTransform());
        sensor.AddComponent<BoxCollider>(Vec3(0.5f)).SetTrigger(true);
        sensor.AddComponent<ContactProbe>(journal);
        SceneObject& zone = Box("zone", Vec3(0.0f), Vec3(2.0f), true);
        Ticks(2);
        ASSERT_TRUE(Take().empty()) << c.name;

        Rigidbody& body = Body(actor, true);
        Ticks(1);
        EXPECT_EQ(Take(),
                  (Lines{"sensor enter trigger zone", "actor enter trigger zone", "zone enter trigger sensor"}))
            << c.name;

        c.remove(scene, body);
        Ticks(2);
        // The actor heard the enter but not this exit, since the sensor no longer has a body
        // through which to reach it.
        EXPECT_EQ(Take(), (Lines{"sensor exit trigger zone", "zone exit trigger sensor"})) << c.name;

        scene.Destroy(actor);
        scene.Destroy(zone);
        Ticks(1);
        Take();
    }
}

TEST_F(PhysicsWorldTest, ContactCallbackThatDeactivatesTheOtherSideEndsThePairCleanly) {
    struct Deactivator : Component, ContactListener {
        void OnTriggerEntered(Collider& other) override { other.GetSceneObject().SetActive(false); }
    };
    SceneObject& actor = Box("actor", Vec3(0.0f));
    Body(actor, true);
    // Added after the probe that Box puts on the actor, so the actor's enter line is written
    // before the zone is switched off.
    actor.AddComponent<Deactivator>();
    SceneObject& zone = Box("zone", Vec3(0.0f), Vec3(2.0f), true);
    Ticks(1);
    // The zone left before its own enter: it hears nothing, the actor hears the end.
    EXPECT_EQ(Take(), (Lines{"actor enter trigger zone", "actor exit trigger zone"}));
    EXPECT_FALSE(zone.ActiveSelf());
    // Checks that no late enter or second exit turns up for the pair.
    Ticks(2);
    EXPECT_TRUE(Take().empty());
}

// -- ray casts -----------------------------------------------------------------------------

class RaycastTest : public PhysicsWorldTest {
protected:
    // The walls' inner faces lie at x = -2.5 and 2.5 and the pillar's near face at z = 2.5. The
    // pillar keeps its default layer. No tick runs here, so the rays must find colliders that have
    // never been stepped.
    RaycastTest() {
        Box("left wall", Vec3(-3, 0, 0)).SetLayer(WallLayer);
        Box("right wall", Vec3(3, 0, 0)).SetLayer(WallLayer);
        Box("pillar", Vec3(0, 0, 3));
    }
    static constexpr int WallLayer = 30;
    // Bit n of a mask selects layer n.
    static constexpr std::uint32_t WallMask = 1u << WallLayer;
};

TEST_F(RaycastTest, HitsTheNearestColliderOnTheMaskedLayersWithinTheDistance) {
    struct Case {
        const char* name;
        Vec3 direction;
        float distance;
        std::uint32_t mask;
        const char* expected;  // nullptr: no hit
        Vec3 point;
    };
    // The distance is in world units whatever the direction's length: {4, 0, 0} with 10 still hits
    // at 2.5. A reach of 2.4 stops 0.1 short of the wall, and a zero direction, which cannot be
    // normalised, gives no hit.
    const Case cases[] = {
        {"left wall face", {-1, 0, 0}, 10, WallMask, "left wall", {-2.5f, 0, 0}},
        {"right wall face", {1, 0, 0}, 10, WallMask, "right wall", {2.5f, 0, 0}},
        {"unnormalised direction", {4, 0, 0}, 10, WallMask, "right wall", {2.5f, 0, 0}},
        {"too short", {1, 0, 0}, 2.4f, WallMask, nullptr, {}},
        {"pillar not on the wall layer", {0, 0, 1}, 10, WallMask, nullptr, {}},
        {"pillar on every layer", {0, 0, 1}, 10, PhysicsWorld::AllLayers, "pillar", {0, 0, 2.5f}},
        {"wall layer masked out", {1, 0, 0}, 10, 1u, nullptr, {}},
        {"zero direction", {0, 0, 0}, 10, WallMask, nullptr, {}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = world.Raycast(Vec3(0.0f), c.direction, hit, c.distance, c.mask);
        ASSERT_EQ(found, c.expected != nullptr) << c.name;
        if (!found) continue;
        EXPECT_EQ(hit.collider->GetSceneObject().Name(), c.expected) << c.name;
        EXPECT_NEAR(glm::distance(hit.point, c.point), 0.0f, 1e-3f) << c.name;
        // The rays start at the origin, so the distance equals the length of the expected point.
        EXPECT_NEAR(hit.distance, glm::length(c.point), 1e-3f) << c.name;
    }
}

TEST_F(RaycastTest, SeesACollidersLatestPlacementAfterEachMove) {
    SceneObject& wall = scene.CreateObject("late wall");
    wall.AddComponent<BoxCollider>();
    wall.SetLayer(WallLayer);
    wall.GetTransform().SetPosition(Vec3(0, 0, -5));
    // Scaled by 2 along z, the unit box reaches 1 from its centre, which puts the near face at -5
    // + 1 = -4.
    wall.GetTransform().SetLocalScale(Vec3(1, 3, 2));
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast(Vec3(0.0f), Vec3(0, 0, -1), hit, 10, WallMask));
    EXPECT_NEAR(hit.point.z, -4.0f, 1e-3f);

    wall.GetTransform().SetPosition(Vec3(0, 0, -8));
    ASSERT_TRUE(world.Raycast(Vec3(0.0f), Vec3(0, 0, -1), hit, 10, WallMask));
    // The scale still holds after the move: -8 + 1 = -7. No tick runs anywhere in this test.
    EXPECT_NEAR(hit.point.z, -7.0f, 1e-3f);
}

TEST_F(RaycastTest, ScaledParentScalesTheBox) {
    SceneObject& piece = scene.CreateObject("piece");
    piece.GetTransform().SetLocalScale(Vec3(1, 1, 4));
    SceneObject& wall = scene.CreateObject("wall", &piece.GetTransform());
    // Sets the world position, so the parent's scale does not move the wall away from z = -10.
    wall.GetTransform().SetPosition(Vec3(0, 0, -10));
    wall.AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast(Vec3(0.0f), Vec3(0, 0, -1), hit, 20));
    // The parent's scale of 4 stretches the half depth from 0.5 to 2, so the near face is at -10 +
    // 2 = -8.
    EXPECT_NEAR(hit.point.z, -8.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
