// Jumper: the jump velocity sqrt(2 g h), its own gravity chosen by the button, and the
// ground sensor's real trigger contacts that re-arm the jump.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ActorFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/behaviours/Jumper.h"

namespace Ostrel::HyperCasualGame {
namespace {

// Placed after Jumper: records the body's vertical velocity as Jumper left it each tick.
class VelocityProbe : public GameActorComponent {
public:
    void OnFixedUpdate() override {
        if (rb) samples.push_back(rb->Velocity().y);
    }
    std::vector<float> samples;
};

constexpr float G = 9.81f;
constexpr float Tick = 0.02f;

class JumperTest : public ActorFixture {
protected:
    // An actor with a ground sensor under its feet, standing at `height` (its centre).
    void Make(float height, bool withBody = true) {
        actor = &MakeActor([&](engine::SceneObject& object) {
            object.GetTransform().SetPosition({0, height, 0});
            if (withBody) object.AddComponent<engine::Rigidbody>().SetFreezeRotation(true);
            object.AddComponent<engine::BoxCollider>();
            jumper = &object.AddComponent<Jumper>();
            probe = &object.AddComponent<VelocityProbe>();
            engine::SceneObject& sensor = scene.CreateObject("GroundSensor", &object.GetTransform());
            sensor.GetTransform().SetLocalPosition({0, -0.5f, 0});
            sensor.AddComponent<engine::BoxCollider>(engine::Vec3(0.8f, 0.2f, 0.8f)).SetTrigger(true);
            jumper->groundListener = sensor.AddComponent<CollisionEventListener>();
        });
    }
    // A static box whose top face is at y = 0.5.
    void MakeFloor() {
        scene.CreateObject("Floor").AddComponent<engine::BoxCollider>(engine::Vec3(10.0f, 1.0f, 10.0f));
    }
    float LastVelocity() const { return probe->samples.back(); }

    GameActor* actor = nullptr;
    Jumper* jumper = nullptr;
    VelocityProbe* probe = nullptr;
};

TEST_F(JumperTest, JumpsWithTheRisingGravitysVelocityAndSwitchesGravityWithTheButton) {
    MakeFloor();
    Make(1.0f);
    actor->Run();
    FixedTicks(2);  // the sensor touches the floor

    jumper->IsJumpButtonPressed = true;
    FixedTick();
    const float v0 = std::sqrt(2.0f * G * 1.75f * 1.8f);
    EXPECT_NEAR(LastVelocity(), v0, 1e-3f);

    // The probe sees each tick the velocity the previous tick's gravity left.
    const float held = 1.75f * G * Tick;
    const float released = 3.0f * G * Tick;
    FixedTick();
    EXPECT_NEAR(LastVelocity(), v0 - held, 1e-3f);
    jumper->IsJumpButtonPressed = false;  // released in mid-air: 3 g from this tick on
    FixedTick();
    FixedTick();
    EXPECT_NEAR(LastVelocity(), v0 - 2 * held - released, 1e-3f);
    jumper->IsJumpButtonPressed = true;  // held again, still in the air: no second jump
    FixedTick();
    FixedTick();
    EXPECT_NEAR(LastVelocity(), v0 - 3 * held - 2 * released, 1e-3f);
}

TEST_F(JumperTest, AnyContactOfTheSensorReArmsTheJump) {
    Make(10.0f);
    jumper->IsJumpButtonPressed = true;
    actor->Run();
    FixedTicks(3);
    EXPECT_LT(LastVelocity(), 0.0f);  // no ground yet: falling

    // Not ground at all: a box that only the sensor touches.
    const engine::Vec3 sensorAt = actor->GetTransform().Position() + engine::Vec3(0, -0.5f, 0);
    engine::SceneObject& crate = scene.CreateObject("Crate");
    crate.GetTransform().SetPosition(sensorAt + engine::Vec3(0.6f, 0, 0));
    crate.AddComponent<engine::BoxCollider>(engine::Vec3(0.6f, 0.6f, 0.6f));
    FixedTick();  // the contact begins
    FixedTick();  // the jump
    EXPECT_NEAR(LastVelocity(), std::sqrt(2.0f * G * 1.75f * 1.8f), 1e-3f);
}

TEST_F(JumperTest, AppliesNoGravityWhileIdle) {
    Make(10.0f);
    ASSERT_TRUE(actor->GetSceneObject().GetComponent<engine::Rigidbody>() != nullptr);
    EXPECT_FALSE(actor->GetSceneObject().GetComponent<engine::Rigidbody>()->UseGravity());
    FixedTicks(10);
    EXPECT_FLOAT_EQ(actor->GetTransform().Position().y, 10.0f);
    EXPECT_TRUE(probe->samples.empty());
}

TEST_F(JumperTest, WithoutARigidBodyLogsOneErrorAndSkipsTheStep) {
    Make(1.0f, false);
    actor->Run();
    FixedTicks(3);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Jumper"), std::string::npos);
    EXPECT_NE(errors[0].find("'Player'"), std::string::npos);
    EXPECT_NE(errors[0].find("rigid body"), std::string::npos);
}

}  // namespace
}  // namespace Ostrel::HyperCasualGame
