/*
 * Describes how the end of a run looks and feels, as data: bursts of particles, a camera shake and
 * a vibration. Four helpers each return a Moment by value, one for failing in each phase and one
 * for clearing the course, and BuildOutcomeMoments stores them in a new OutcomeEffects component
 * beside its ParticlePool. Nothing is played here; the component is only filled and linked to the
 * pool, the shake and the character. The player has to be built first, because its body is read
 * from it during the call.
 */
#include "content/OutcomeMoments.h"

#include "engine/core/Engine.h"
#include "game/actor/GameActor.h"
#include "game/behaviours/SkewerController.h"
#include "game/temperature/TempManager.h"
#include "presentation/effects/OutcomeEffects.h"

namespace content {

namespace {

using namespace Ostrel::HyperCasualGame;
using engine::Color;
using engine::MeshShape;
using engine::Vec3;
using Moment = OutcomeEffects::Moment;
using Spray = engine::ParticlePool::Spray;

// The run goes along +z: an obstacle stands ahead of the character, the camera behind it.

// The ice hits the fence and bursts back into shards, with a puff of frost.
Moment Shatter() {
    // Designated initialisers have to follow the order in which Spray declares its members, and a
    // member left out, like drag in the frost below, keeps its default. The shards are offset 0.3
    // along +z, the side the obstacle is on, and fly up and back along -z, towards the camera.
    const Spray shards{.count = 44,
                       .shape = MeshShape::Crystal,
                       .colors = {Color{0.72f, 0.9f, 1.0f, 1.0f}, Color{1.0f, 1.0f, 1.0f, 1.0f},
                                  Color{0.45f, 0.75f, 1.0f, 1.0f}},
                       .offset = Vec3(0, 0.1f, 0.3f),
                       .spread = Vec3(0.3f),
                       .direction = Vec3(0, 0.6f, -1.0f),
                       .scatter = 1.0f,
                       .minSpeed = 4.0f,
                       .maxSpeed = 9.0f,
                       .gravity = 12.0f,
                       .drag = 0.5f,
                       .minSize = 0.2f,
                       .maxSize = 0.45f,
                       .endScale = 0.3f,
                       .lifetime = 1.1f,
                       .spin = 720.0f};
    const Spray frost{.count = 10,
                      .shape = MeshShape::Sphere,
                      .colors = {Color{1.0f, 1.0f, 1.0f, 0.6f}, Color{0.85f, 0.95f, 1.0f, 0.6f},
                                 Color{1.0f, 1.0f, 1.0f, 0.6f}},
                      .spread = Vec3(0.2f),
                      .scatter = 1.0f,
                      .minSpeed = 0.5f,
                      .maxSpeed = 1.5f,
                      .gravity = -0.5f,
                      .minSize = 0.3f,
                      .maxSize = 0.5f,
                      .endScale = 2.5f,
                      .lifetime = 0.6f};
    return {.sprays = {shards, frost},
            .shakeAmplitude = 0.5f,
            .shakeSeconds = 0.45f,
            .vibration = Ostrel::VibrateType::Heavy};
}

// The drop falls through the grate: a splash up from the bars, and drops sinking below.
Moment Splash() {
    constexpr std::array<Color, 3> Blues{Color{0.2f, 0.55f, 1.0f, 0.9f}, Color{0.45f, 0.75f, 1.0f, 0.9f},
                                         Color{0.1f, 0.4f, 0.9f, 0.9f}};
    const Spray splash{.count = 26,
                       .shape = MeshShape::Droplet,
                       .colors = Blues,
                       .offset = Vec3(0, -0.4f, 0),
                       .spread = Vec3(0.4f, 0.05f, 0.3f),
                       .scatter = 0.7f,
                       .minSpeed = 3.0f,
                       .maxSpeed = 6.0f,
                       .gravity = 14.0f,
                       .minSize = 0.2f,
                       .maxSize = 0.4f,
                       .endScale = 0.4f,
                       .lifetime = 0.9f,
                       .spin = 90.0f};
    // The sink is aimed straight down and scatters 0.2 against the splash's 0.7, so its drops keep
    // to a downward stream while the splash flies apart above them.
    const Spray sink{.count = 14,
                     .shape = MeshShape::Droplet,
                     .colors = Blues,
                     .offset = Vec3(0, -0.3f, 0),
                     .spread = Vec3(0.6f, 0.1f, 0.3f),
                     .direction = Vec3(0, -1, 0),
                     .scatter = 0.2f,
                     .minSpeed = 1.0f,
                     .maxSpeed = 3.0f,
                     .gravity = 10.0f,
                     .minSize = 0.2f,
                     .maxSize = 0.35f,
                     .endScale = 0.2f,
                     .lifetime = 0.8f,
                     .spin = 90.0f};
    return {.sprays = {splash, sink},
            .shakeAmplitude = 0.5f,
            .shakeSeconds = 0.45f,
            .vibration = Ostrel::VibrateType::Heavy};
}

// The fan tears the cloud into puffs and blows them back past the camera, with wisps.
Moment Tear() {
    constexpr std::array<Color, 3> Whites{Color{0.97f, 0.97f, 1.0f, 0.95f}, Color{0.85f, 0.88f, 0.95f, 0.95f},
                                          Color{1.0f, 1.0f, 1.0f, 0.95f}};
    const Spray puffs{.count = 18,
                      .shape = MeshShape::Cloud,
                      .colors = Whites,
                      .spread = Vec3(0.4f),
                      .direction = Vec3(0, 0.2f, -1.0f),
                      .scatter = 1.0f,
                      .minSpeed = 4.0f,
                      .maxSpeed = 9.0f,
                      .gravity = -1.0f,
                      .drag = 1.5f,
                      .minSize = 0.35f,
                      .maxSize = 0.7f,
                      .endScale = 1.8f,
                      .lifetime = 1.3f,
                      .spin = 120.0f};
    // The wisps start faster than the puffs, at 6 to 11 against 4 to 9, but have the higher drag
    // and about half the lifetime, 0.7 against 1.3, so they flash by first and leave the puffs
    // hanging.
    const Spray wisps{.count = 16,
                      .shape = MeshShape::Sphere,
                      .colors = Whites,
                      .spread = Vec3(0.4f),
                      .direction = Vec3(0, 0, -1.0f),
                      .scatter = 0.6f,
                      .minSpeed = 6.0f,
                      .maxSpeed = 11.0f,
                      .gravity = 0.0f,
                      .drag = 2.0f,
                      .minSize = 0.1f,
                      .maxSize = 0.2f,
                      .endScale = 0.2f,
                      .lifetime = 0.7f,
                      .spin = 120.0f};
    // The three failures share one shake and one vibration and differ only in their sprays;
    // retuning the jolt means changing it in all three places.
    return {.sprays = {puffs, wisps},
            .shakeAmplitude = 0.5f,
            .shakeSeconds = 0.45f,
            .vibration = Ostrel::VibrateType::Heavy};
}

// Gold sparkles fountain up on either side of the banner, where its card leaves the shot open.
Moment Sparkle() {
    const Spray left{.count = 26,
                     .shape = MeshShape::Cone,
                     .colors = {Color{1.0f, 0.85f, 0.2f, 1.0f}, Color{1.0f, 1.0f, 0.85f, 1.0f},
                                Color{1.0f, 0.6f, 0.15f, 1.0f}},
                     .offset = Vec3(-2.4f, 0, 0),
                     .spread = Vec3(0.3f, 0.2f, 0.3f),
                     .direction = Vec3(0.15f, 1, 0),
                     .scatter = 0.35f,
                     .minSpeed = 6.0f,
                     .maxSpeed = 10.0f,
                     .gravity = 7.0f,
                     .drag = 0.6f,
                     .minSize = 0.25f,
                     .maxSize = 0.45f,
                     .lifetime = 1.8f,
                     .spin = 540.0f};
    // A mutable copy of the left fountain in which only two x values change sign: the offset goes
    // from -2.4 to 2.4 and the lean from 0.15 to -0.15. Both have to flip; with the offset alone
    // the right fountain would lean outwards instead of towards the middle.
    Spray right = left;
    right.offset.x = -left.offset.x;
    right.direction.x = -left.direction.x;
    const Spray glints{.count = 20,
                       .shape = MeshShape::Sphere,
                       .colors = {Color{1.0f, 1.0f, 1.0f, 1.0f}, Color{1.0f, 0.95f, 0.6f, 1.0f},
                                  Color{1.0f, 1.0f, 1.0f, 1.0f}},
                       .spread = Vec3(2.5f, 0.5f, 0.5f),
                       .scatter = 0.8f,
                       .minSpeed = 3.0f,
                       .maxSpeed = 7.0f,
                       .gravity = 3.0f,
                       .drag = 0.8f,
                       .minSize = 0.08f,
                       .maxSize = 0.15f,
                       .endScale = 1.5f,
                       .lifetime = 1.4f};
    // This is the one Moment that sets beforeCamera and cameraPoint; the failures leave them at
    // their defaults. The shake is about a quarter of a failure's, 0.12 against 0.5, which keeps a
    // clear from feeling like a crash.
    return {.sprays = {left, right, glints},
            .beforeCamera = true,
            .cameraPoint = Vec3(0, -3.0f, 8.0f),
            .shakeAmplitude = 0.12f,
            .shakeSeconds = 0.35f,
            .vibration = Ostrel::VibrateType::Burst};
}

}  // namespace

void BuildOutcomeMoments(GameActor& player, CameraShake& shake) {
    engine::SceneObject& object = engine::Engine::Current().GetScene().CreateObject("OutcomeEffects");
    auto& pool = object.AddComponent<engine::ParticlePool>();
    // Sparkle asks for the most particles, 26 + 26 + 20 = 72, and Shatter for the most of the
    // failures, 44 + 10 = 54. Even both together come to 126, which fits in 128, so check this sum
    // when raising a count.
    pool.capacity = 128;
    auto& effects = object.AddComponent<OutcomeEffects>();
    effects.particles = pool;
    effects.shake = shake;
    effects.character = player;
    // The actor gathers its behaviours at its creation step, after this build: asked directly.
    if (auto* skewer = player.GetSceneObject().GetComponent<SkewerController>())
        effects.body = skewer->skewerBody;
    // The phase's value is the slot index, so failures needs a slot for each of the three and the
    // order of these lines does not matter. The clear sits apart because it is the same whatever
    // phase the run ends in.
    effects.failures[static_cast<size_t>(Phase::Ice)] = Shatter();
    effects.failures[static_cast<size_t>(Phase::Water)] = Splash();
    effects.failures[static_cast<size_t>(Phase::Cloud)] = Tear();
    effects.clear = Sparkle();
}

}  // namespace content
