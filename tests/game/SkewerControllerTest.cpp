// SkewerController: the tilt step's cosine rule and the return step that follows it.
#include <gtest/gtest.h>

#include <cmath>

#include "ActorFixture.h"
#include "game/behaviours/SkewerController.h"

namespace Ostrel::HyperCasualGame {
namespace {

class SkewerControllerTest : public ActorFixture {
protected:
    void Make(bool withBody = true) {
        actor = &MakeActor([&](engine::SceneObject& object) {
            skewer = &object.AddComponent<SkewerController>();
            if (withBody) skewer->skewerBody = scene.CreateObject("Body", &object.GetTransform()).GetTransform();
        });
    }
    // Yaw in (-180, 180].
    float Yaw() const {
        const float yaw = skewer->skewerBody->LocalEulerAngles().y;
        return yaw > 180.0f ? yaw - 360.0f : yaw;
    }
    void MoveActorToX(float x) { actor->GetTransform().SetPosition({x, 0, 0}); }

    GameActor* actor = nullptr;
    SkewerController* skewer = nullptr;
};

struct TiltCase {
    float startYaw;
    float dx;
    float expectedYaw;  // after the tilt and the return step of one tick
};

class SkewerTiltTest : public SkewerControllerTest, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(SkewerTiltTest, TurnsAgainstTheMotionScaledByTheCosineThenReturnsATenth) {
    const TiltCase& c = GetParam();
    Make();
    skewer->skewerBody->SetLocalEulerAngles({0, c.startYaw, 0});
    actor->Run();
    MoveActorToX(c.dx);
    FixedTick();
    EXPECT_NEAR(Yaw(), c.expectedYaw, 1e-3f);
}

// yaw' = (yaw - dx cos(yaw) 5) x 0.9
INSTANTIATE_TEST_SUITE_P(
    Cases, SkewerTiltTest,
    ::testing::Values(TiltCase{0.0f, 0.4f, -1.8f},       // -5 x dx, a tenth taken back
                      TiltCase{0.0f, -1.0f, 4.5f},
                      TiltCase{60.0f, 0.4f, 53.1f},      // cos 60 halves the turn
                      TiltCase{-60.0f, 0.4f, -54.9f},    // read as 300 degrees, same cosine
                      TiltCase{90.0f, 2.0f, 81.0f},      // no turn at 90: only the return
                      TiltCase{30.0f, 0.0f, 27.0f}));

TEST_F(SkewerControllerTest, FirstTiltAfterRunMeasuresFromXZero) {
    Make();
    MoveActorToX(3.0f);
    actor->Run();
    FixedTick();
    EXPECT_NEAR(Yaw(), -15.0f * 0.9f, 1e-3f);
    FixedTick();  // no motion since: only the return step
    EXPECT_NEAR(Yaw(), -15.0f * 0.81f, 1e-3f);
}

TEST_F(SkewerControllerTest, KeepsItsTiltWhileIdleAndSwingsBackOnceRunningAgain) {
    Make();
    actor->Run();
    MoveActorToX(1.0f);
    FixedTick();
    const float tilted = Yaw();
    actor->ResetGame();
    FixedTicks(5);
    EXPECT_FLOAT_EQ(Yaw(), tilted);

    actor->Run();  // the actor is back at x = 0, where the measure starts
    FixedTick();
    EXPECT_NEAR(Yaw(), tilted * 0.9f, 1e-3f);
}

// Standing still long enough, the return step stops changing the rotation; what is then
// skipped must still be done for a rotation set from outside, once the actor moves, or
// with another return speed.
TEST_F(SkewerControllerTest, SwingsBackFromAnyChangeAfterComingToRest) {
    struct Case {
        const char* name;
        void (*disturb)(SkewerController&, engine::Transform& actor);
        float expectedYaw;
    };
    const Case cases[] = {
        {"turned from outside",
         [](SkewerController& s, engine::Transform&) { s.skewerBody->SetLocalEulerAngles({0, 30, 0}); }, 27.0f},
        {"actor moved", [](SkewerController&, engine::Transform& a) { a.SetPosition({1.4f, 0, 0}); }, -1.8f},
        {"return speed changed", [](SkewerController& s, engine::Transform&) { s.戻るスピード = 1.0f; }, 0.0f},
    };
    for (const Case& c : cases) {
        Make();
        actor->Run();
        MoveActorToX(1.0f);
        FixedTicks(2000);
        const engine::Quat rest = skewer->skewerBody->LocalRotation();
        // At rest a hair away from straight, which a full return would still remove.
        ASSERT_NE(rest, engine::math::Identity) << c.name;
        ASSERT_NEAR(Yaw(), 0.0f, 1e-3f) << c.name;
        FixedTick();
        ASSERT_EQ(skewer->skewerBody->LocalRotation(), rest) << c.name;

        c.disturb(*skewer, actor->GetTransform());
        FixedTick();
        EXPECT_NE(skewer->skewerBody->LocalRotation(), rest) << c.name;
        EXPECT_NEAR(Yaw(), c.expectedYaw, 1e-3f) << c.name;
        scene.Destroy(actor->GetSceneObject());
        scene.FlushDestroyed();
    }
}

TEST_F(SkewerControllerTest, KeepsSwingingBackAtTheGoal) {
    Make();
    actor->Run();
    MoveActorToX(1.0f);
    FixedTick();
    const float tilted = Yaw();
    actor->TryGoal();
    FixedTick();
    EXPECT_NEAR(Yaw(), tilted * 0.9f, 1e-3f);
}

TEST_F(SkewerControllerTest, WithoutABodyLogsOneErrorAndSkipsTheStep) {
    Make(false);
    actor->Run();
    FixedTicks(3);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("SkewerController"), std::string::npos);
    EXPECT_NE(errors[0].find("'Player'"), std::string::npos);
    EXPECT_NE(errors[0].find("skewerBody"), std::string::npos);
}

}  // namespace
}  // namespace Ostrel::HyperCasualGame
