/*
 * Runs particle bursts inside a real engine and reads their pieces back as child transforms of the
 * effect object. One test follows a burst from its start to its own end. The flight fixture gives
 * its bursts one seed, so that two of them can be compared piece by piece in world space and the
 * turn of a single piece can be measured over frames of different length. Each test steps the
 * engine once before it looks at the pieces.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleBurst.h"

namespace engine {
namespace {

TEST(ParticleBurstTest, StartsInFrontOfItsParentFallsAndEndsByItself) {
    Engine engine;
    Random::InitState(5);
    // Taken after seeding; finding the same state once the burst has started shows that it does
    // not use up the shared random numbers.
    const RandomState shared = Random::GetState();
    SceneObject& camera = engine.GetScene().CreateObject("Camera");
    camera.GetTransform().SetPosition(Vec3(0, 10, 100));
    SceneObject& effect = engine.GetScene().CreateObject("Effect", &camera.GetTransform());
    effect.GetTransform().SetPosition(Vec3(0.0f));  // the burst still starts near its parent
    auto& burst = effect.AddComponent<ParticleBurst>();
    burst.count = 8;
    burst.lifetime = 1.0f;
    Ref<SceneObject> handle = effect;
    engine.Step(1.0f / 60.0f);
    ASSERT_EQ(effect.GetTransform().ChildCount(), 8);
    // The parent stands at z 100, so the start lies about 6 units from it along z, although the
    // effect itself was put at the origin.
    EXPECT_NEAR(effect.GetTransform().Child(0).Position().z, 106.0f, 0.5f);
    EXPECT_EQ(Random::GetState(), shared);
    // With the first step these make 71 frames, about 1.18 s, past the lifetime of 1 s. By then
    // effect is gone, so only the Ref is asked.
    for (int i = 0; i < 70; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(handle);
}

// Bursts of one seed under two parents, one of which moves away each frame.
class ParticleBurstFlightTest : public ::testing::Test {
protected:
    ParticleBurst& Burst(const char* parentName) {
        SceneObject& parent = engine.GetScene().CreateObject(parentName);
        SceneObject& effect = engine.GetScene().CreateObject("Effect", &parent.GetTransform());
        auto& burst = effect.AddComponent<ParticleBurst>();
        burst.count = 6;
        burst.seed = 9;
        return burst;
    }
    Transform& Piece(const ParticleBurst& burst, int index) { return burst.GetTransform().Child(index); }
    // The turn of a piece over one frame, in degrees.
    static float TurnDegrees(const Quat& before, const Quat& after) {
        // The dot product of two unit quaternions is the cosine of half the angle between them: a
        // turn of 10 degrees gives cos 5 = 0.9962, and back 2 x 5. abs treats q and -q as the same
        // turn, and min keeps acos defined when rounding lifts the dot above 1. The result lies
        // between 0 and 180.
        return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(before, after)))));
    }

    Engine engine;
};

TEST_F(ParticleBurstFlightTest, PiecesFlyInTheWorldWhateverTheirParentDoes) {
    ParticleBurst& still = Burst("still");
    ParticleBurst& carried = Burst("carried");
    Transform& carrier = *carried.GetTransform().Parent();
    // The bursts start while both parents stand at the same place, so any later gap comes from the
    // carrier's movement.
    engine.Step(1.0f / 60.0f);
    for (int frame = 1; frame <= 20; ++frame) {
        carrier.SetPosition(Vec3(0.5f * static_cast<float>(frame), 0, 0));
        carrier.SetEulerAngles(Vec3(0, 9.0f * static_cast<float>(frame), 0));
        engine.Step(1.0f / 60.0f);
        for (int i = 0; i < 6; ++i)
            ASSERT_NEAR(glm::distance(Piece(carried, i).Position(), Piece(still, i).Position()), 0.0f, 1e-4f)
                << "piece " << i << ", frame " << frame;
    }
}

TEST_F(ParticleBurstFlightTest, APiecesTurnFollowsTheFrameTime) {
    ParticleBurst& burst = Burst("parent");
    engine.Step(1.0f / 60.0f);
    const auto turnOver = [&](float frame) {
        const Quat before = Piece(burst, 0).LocalRotation();
        engine.Step(frame);
        return TurnDegrees(before, Piece(burst, 0).LocalRotation());
    };
    const float steady = turnOver(1.0f / 60.0f);
    // Without a real turn the comparisons below would set zero against zero and pass.
    ASSERT_GT(steady, 0.5f);
    EXPECT_NEAR(turnOver(1.0f / 60.0f), steady, 0.01f * steady);
    EXPECT_NEAR(turnOver(1.0f / 30.0f), 2.0f * steady, 0.05f * steady);
    EXPECT_NEAR(turnOver(1.0f / 120.0f), 0.5f * steady, 0.05f * steady);
}

}  // namespace
}  // namespace engine
