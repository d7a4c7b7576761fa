/*
 * Spawns a set of small mesh pieces as children, throws them outwards and shrinks them to nothing.
 * The pieces are made once on activation; after that each frame moves, spins and scales them until
 * the lifetime is over and the whole object is destroyed.
 */
#include "engine/render/ParticleBurst.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void ParticleBurst::OnFirstActivated() {
    // Its own generator: an effect must not shift the game's shared random sequence.
    Xoshiro128 random(seed);
    const Transform* frame = GetTransform().Parent();
    const Vec3 start = frame ? frame->TransformPoint(origin) : origin;
    // A negative count cast straight to size_t would ask for a huge reserve.
    pieces_.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        SceneObject& object = GetScene().CreateObject("Piece", &GetTransform());
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.shape = shape;
        renderer.emission = 0.4f;
        if (!colors.empty()) renderer.color = colors[static_cast<size_t>(i) % colors.size()];
        object.GetTransform().SetLocalScale(Vec3(size));
        // Before normalising, y lies between 0.5 and 1.3, so each piece starts upwards and the
        // vector cannot have zero length.
        const Vec3 direction = glm::normalize(
            Vec3(random.Range(-1.0f, 1.0f), random.Range(0.2f, 1.0f), random.Range(-1.0f, 1.0f)) + Vec3(0, 0.3f, 0));
        const Vec3 velocity = direction * speed * random.Range(0.4f, 1.0f);
        const Vec3 spin(random.Range(-360.0f, 360.0f), random.Range(-360.0f, 360.0f), 0.0f);
        object.GetTransform().SetPosition(start);
        pieces_.push_back({object.GetTransform(), start, velocity, spin, {}});
    }
}

void ParticleBurst::OnFrame(float deltaTime) {
    age_ += deltaTime;
    if (age_ >= lifetime) {
        GetScene().Destroy(GetSceneObject());
        return;
    }
    // With size 0.2 and lifetime 2, a piece at age 0.5 has scale 0.15.
    const float shrink = size * (1.0f - age_ / lifetime);
    // What SetPosition would read from the burst for each piece, read once.
    const Mat4 worldToBurst = GetTransform().WorldToLocal();
    for (Piece& piece : pieces_) {
        Transform* transform = piece.transform.Get();
        // A piece may have been destroyed on its own; the rest carry on.
        if (!transform) continue;
        piece.velocity.y -= gravity * deltaTime;
        piece.position += piece.velocity * deltaTime;
        // Position is tracked in world space, so moving the burst does not drag flying pieces
        // along.
        transform->SetLocalPosition(Vec3(worldToBurst * Vec4(piece.position, 1.0f)));
        transform->Rotate(piece.turn(piece.spin * deltaTime));
        transform->SetLocalScale(Vec3(shrink));
    }
}

}  // namespace engine
