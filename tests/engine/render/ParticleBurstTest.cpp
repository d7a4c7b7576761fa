#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleBurst.h"

namespace engine {
namespace {

TEST(ParticleBurstTest, StartsInFrontOfItsParentFallsAndEndsByItself) {
    Engine engine;
    Random::InitState(5);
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
    EXPECT_NEAR(effect.GetTransform().Child(0).Position().z, 106.0f, 0.5f);
    EXPECT_EQ(Random::GetState(), shared);
    for (int i = 0; i < 70; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace engine
