// The 3D contact relay, fed by the real physics world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "shell/CollisionEventListener.h"

namespace Ostrel {
namespace {

using engine::Vec3;

// Moves one box through another and checks which relay slots the physics world reaches, and how
// often. The fixture builds a kinematic actor and a trigger zone that carries the relay; Slide or
// a direct SetPosition then brings them together while Ticks advances the engine. Callbacks write
// to the shared calls list, so a repeated or missing contact shows up as a wrong length.
class Slide : public engine::Component {
public:
    void OnFixedTick(float) override {
        engine::Transform& t = GetTransform();
        // With one fixed tick per step, 25 steps take the actor from z = -3 to about -0.5, and 85
        // steps to about 5.5, beyond the zone.
        t.SetPosition(t.Position() + Vec3(0, 0, 0.1f));
    }
};

class CollisionEventListenerTest : public ::testing::Test {
protected:
    CollisionEventListenerTest() {
        actor.GetTransform().SetPosition(Vec3(0, 0, -3));
        actor.AddComponent<engine::BoxCollider>();
        actor.AddComponent<engine::Rigidbody>().SetKinematic(true);
        zone.AddComponent<engine::BoxCollider>(Vec3(2, 2, 1)).SetTrigger(true);
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) engine.Step(0.02f);
    }

    // Declaration order matters: the objects come from this engine's scene and the relay is added
    // to zone, so the engine has to be constructed first. The constructor body runs after these
    // initialisers, so the relay is on the zone before its collider.
    engine::Engine engine;
    engine::SceneObject& actor = engine.GetScene().CreateObject("actor");
    engine::SceneObject& zone = engine.GetScene().CreateObject("zone");
    CollisionEventListener& relay = zone.AddComponent<CollisionEventListener>();
    std::vector<std::string> calls;
};

TEST_F(CollisionEventListenerTest, PassingThroughATriggerRelaysOneEnterAndOneExitWithTheOtherCollider) {
    relay.onTriggerEnter = [&](engine::Collider& other) { calls.push_back("enter " + other.GetSceneObject().Name()); };
    relay.onTriggerExit = [&](engine::Collider& other) { calls.push_back("exit " + other.GetSceneObject().Name()); };
    actor.AddComponent<Slide>();
    Ticks(25);  // well inside
    EXPECT_EQ(calls, (std::vector<std::string>{"enter actor"}));
    Ticks(60);
    EXPECT_EQ(calls, (std::vector<std::string>{"enter actor", "exit actor"}));
}

TEST_F(CollisionEventListenerTest, EmptySlotsIgnoreContacts) {
    actor.AddComponent<Slide>();
    Ticks(80);
    SUCCEED();
}

TEST_F(CollisionEventListenerTest, AssigningASlotAgainReplacesTheCallback) {
    relay.onTriggerEnter = [&](engine::Collider&) { calls.push_back("first"); };
    relay.onTriggerEnter = [&](engine::Collider&) { calls.push_back("second"); };
    // Jumping straight to the origin overlaps the zone without a slide, so three steps are enough
    // for the enter.
    actor.GetTransform().SetPosition(Vec3(0.0f));
    Ticks(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
}

TEST_F(CollisionEventListenerTest, CollisionsArriveInTheirOwnSlotsWithTheRecord) {
    // The fixture made the zone a trigger; clearing the flag turns the same overlap into a
    // collision, which must use the other pair of slots.
    zone.GetComponent<engine::BoxCollider>()->SetTrigger(false);
    const engine::Collider* seen = nullptr;
    std::size_t contacts = 0;
    relay.onCollisionEnter = [&](const engine::Collision& c) {
        // Only the pointer and the count are kept, so nothing is read from the record once the
        // callback has returned.
        seen = c.collider;
        contacts = c.contacts.size();
        calls.push_back("enter");
    };
    relay.onCollisionExit = [&](const engine::Collision&) { calls.push_back("exit"); };
    // Filled only to expose misrouting: a "trigger" entry would break the expected list.
    relay.onTriggerEnter = [&](engine::Collider&) { calls.push_back("trigger"); };
    actor.GetTransform().SetPosition(Vec3(0, 0, -0.9f));
    Ticks(2);
    actor.GetTransform().SetPosition(Vec3(0, 0, -5));
    Ticks(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"enter", "exit"}));
    EXPECT_EQ(seen, actor.GetComponent<engine::Collider>());
    EXPECT_GT(contacts, 0u);
}

}  // namespace
}  // namespace Ostrel
