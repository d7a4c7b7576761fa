// RenderWorld: what is drawn follows the components' activity, and the renderer runs
// in the render stage of each frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

class RenderWorldTest : public ::testing::Test {
protected:
    // Looks for the address only and reads nothing from the renderer.
    bool Listed(const MeshRenderer& renderer) const {
        const auto& list = world.MeshRenderers();
        return std::find(list.begin(), list.end(), &renderer) != list.end();
    }

    // Declared first because the two references below are taken from it as the fixture is built.
    Engine engine;
    Scene& scene = engine.GetScene();
    RenderWorld& world = engine.Service<RenderWorld>();
};

TEST_F(RenderWorldTest, ListsMeshRenderersWhileActiveAndEnabled) {
    SceneObject& a = scene.CreateObject("a");
    SceneObject& b = scene.CreateObject("b");
    auto& first = a.AddComponent<MeshRenderer>(MeshShape::Sphere, Color{1, 0, 0, 1});
    auto& second = b.AddComponent<MeshRenderer>();
    EXPECT_TRUE(Listed(first));
    EXPECT_TRUE(Listed(second));

    // No frame is stepped between these changes and their checks: the list has to follow the
    // activity at once.
    a.SetActive(false);
    EXPECT_FALSE(Listed(first));
    a.SetActive(true);
    EXPECT_TRUE(Listed(first));

    second.SetEnabled(false);
    EXPECT_FALSE(Listed(second));
    // Back on the list before the destruction, so that its absence afterwards comes from Destroy.
    second.SetEnabled(true);

    scene.Destroy(b);
    engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(Listed(second));
    EXPECT_EQ(world.MeshRenderers().size(), 1u);
}

TEST_F(RenderWorldTest, AnInvisibleRendererStaysListedForItsFlagToDecide) {
    auto& renderer = scene.CreateObject("hidden").AddComponent<MeshRenderer>();
    // The flag has no part in what is listed; a renderer that draws the list has to look at it
    // itself.
    renderer.visible = false;
    EXPECT_TRUE(Listed(renderer));
}

TEST_F(RenderWorldTest, MainLightIsTheFirstActiveOne) {
    EXPECT_EQ(world.MainLight(), nullptr);
    SceneObject& sun = scene.CreateObject("sun");
    auto& first = sun.AddComponent<Light>();
    auto& second = scene.CreateObject("fill").AddComponent<Light>();
    EXPECT_EQ(world.MainLight(), &first);
    sun.SetActive(false);
    EXPECT_EQ(world.MainLight(), &second);
    // Order counts from activation, not creation: coming back puts sun behind fill, which stays
    // the main light.
    sun.SetActive(true);
    EXPECT_EQ(world.MainLight(), &second);
}

class CountingRenderer : public Renderer {
public:
    // lastCount is what the list held when the render stage ran, after that frame's OnFrame calls.
    void Render(Engine&, const RenderWorld& world) override {
        ++frames;
        lastCount = world.MeshRenderers().size();
    }
    int frames = 0;
    size_t lastCount = 0;
};

TEST_F(RenderWorldTest, RendererDrawsOncePerFrameAfterTheFrameBuiltItsObjects) {
    CountingRenderer renderer;
    world.SetRenderer(&renderer);
    struct Spawner : Component {
        void OnFrame(float) override {
            // The flag keeps later frames from adding more objects.
            if (!spawned) GetScene().CreateObject("late").AddComponent<MeshRenderer>();
            spawned = true;
        }
        bool spawned = false;
    };
    scene.CreateObject("spawner").AddComponent<Spawner>();
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(renderer.frames, 1);
    EXPECT_EQ(renderer.lastCount, 1u);  // made in this frame's OnFrame, drawn in its render stage
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(renderer.frames, 2);

    // The world is given a plain pointer, and this local goes before the fixture's engine does, so
    // it is taken out here.
    world.SetRenderer(nullptr);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(renderer.frames, 2);
}

}  // namespace
}  // namespace engine
