// A pool of effect pieces: made once, lit by sprays, hidden again at the end of their life.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticlePool.h"

namespace engine {
namespace {

// Frame counts in the tests turn into seconds through this step: 6 frames are 0.1 s, 30 are 0.5 s
// and 60 make up one lifetime of 1 s.
constexpr float Frame = 1.0f / 60.0f;

class ParticlePoolTest : public ::testing::Test {
protected:
    ParticlePoolTest() {
        engine.GetScene().Build([&] {
            SceneObject& object = engine.GetScene().CreateObject("Pool");
            object.GetTransform().SetPosition(Vec3(3, 0, 0));  // pieces still fly in world space
            pool = &object.AddComponent<ParticlePool>();
            pool->capacity = 8;
        });
    }
    // With no scatter and equal speed limits the flight can be worked out by hand: the height over
    // the start is about 2t - 5t². That gives +0.15 at 0.1 s and -0.6 at 0.6 s.
    static ParticlePool::Spray Falling(int count, MeshShape shape) {
        ParticlePool::Spray spray;
        spray.count = count;
        spray.shape = shape;
        spray.direction = Vec3(0, 1, 0);
        spray.scatter = 0.0f;
        spray.minSpeed = spray.maxSpeed = 2.0f;
        spray.gravity = 10.0f;
        spray.lifetime = 1.0f;
        return spray;
    }
    // Counts visible renderers instead of asking the pool, so LitPieces() is checked against the
    // scene itself. Each child must carry a MeshRenderer, as the result is dereferenced unchecked.
    int Shown() const {
        int shown = 0;
        for (const Transform* child : pool->GetTransform().Children())
            if (child->GetSceneObject().GetComponent<MeshRenderer>()->visible) ++shown;
        return shown;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step(Frame);
    }

    Engine engine;
    ParticlePool* pool = nullptr;
};

TEST_F(ParticlePoolTest, PiecesAreMadeOnceLitBySpraysAndHiddenAtTheEndOfTheirLife) {
    ASSERT_EQ(pool->GetTransform().ChildCount(), 8);
    EXPECT_EQ(Shown(), 0);
    Random::InitState(5);
    const RandomState shared = Random::GetState();
    pool->Emit(Falling(3, MeshShape::Crystal), Vec3(0, 10, 0));
    pool->Emit(Falling(2, MeshShape::Droplet), Vec3(0, 10, 0));
    EXPECT_EQ(Random::GetState(), shared) << "an effect leaves the game's sequence alone";
    EXPECT_EQ(pool->LitPieces(), 5);
    EXPECT_EQ(pool->LitPieces(MeshShape::Crystal), 3);
    EXPECT_EQ(pool->LitPieces(MeshShape::Droplet), 2);
    EXPECT_EQ(Shown(), 5);

    // Thrown up at 2 m/s against 10 m/s²: up first, then down below the start.
    const Transform* piece = nullptr;
    // Keeps the last visible child. Either spray's piece would do, since both start at the same
    // point with the same motion.
    for (const Transform* child : pool->GetTransform().Children())
        if (child->GetSceneObject().GetComponent<MeshRenderer>()->visible) piece = child;
    Frames(6);
    EXPECT_GT(piece->Position().y, 10.0f);
    // The pool sits at x = 3, so an offset taken from its transform would show here.
    EXPECT_NEAR(piece->Position().x, 0.0f, 1e-4f);
    Frames(30);
    EXPECT_LT(piece->Position().y, 10.0f);
    // 6 + 30 + 30 frames are 1.1 s, a little past the lifetime.
    Frames(30);
    EXPECT_EQ(pool->LitPieces(), 0);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(pool->GetTransform().ChildCount(), 8) << "the pieces stay for the next spray";
}

TEST_F(ParticlePoolTest, AFullPoolTakesOverThePiecesLitLongestAgo) {
    pool->Emit(Falling(6, MeshShape::Crystal), Vec3(0.0f));
    Frames(30);
    // 6 + 5 pieces are three more than the pool holds: the two dark ones are used first, then
    // three crystals, which leaves 3.
    pool->Emit(Falling(5, MeshShape::Cloud), Vec3(0.0f));
    EXPECT_EQ(pool->LitPieces(), 8);
    EXPECT_EQ(pool->LitPieces(MeshShape::Cloud), 5);
    EXPECT_EQ(pool->LitPieces(MeshShape::Crystal), 3);
    Frames(35);  // the first spray's end: the new pieces that took its place live on
    EXPECT_EQ(pool->LitPieces(), 5);
    EXPECT_EQ(pool->LitPieces(MeshShape::Cloud), 5);
}

}  // namespace
}  // namespace engine
