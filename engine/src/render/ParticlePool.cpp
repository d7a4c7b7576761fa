/*
 * Sprays short-lived coloured meshes from a fixed set of child objects made once at creation, so
 * emitting adds nothing to the scene. Emit fills pieces handed out by TakePiece, and OnFrame
 * moves, scales and fades them until their age reaches their lifetime. A lifetime of zero or less
 * marks a piece as free and lit_ counts the others, so code that lights or ends a piece must
 * change both together.
 */
#include "engine/render/ParticlePool.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void ParticlePool::OnCreated() {
    random_.Seed(seed);
    pieces_.resize(static_cast<size_t>(std::max(capacity, 0)));
    for (Piece& piece : pieces_) {
        SceneObject& object = GetScene().CreateObject("Piece", &GetTransform());
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.visible = false;
        renderer.emission = 0.35f;
        piece.transform = object.GetTransform();
        piece.renderer = renderer;
    }
}

// Hands out the first free piece, or the one lit longest ago when none is free. pieces_ must not
// be empty, which Emit checks beforehand.
ParticlePool::Piece& ParticlePool::TakePiece() {
    Piece* taken = &pieces_.front();
    for (Piece& piece : pieces_) {
        if (piece.lifetime <= 0.0f) return piece;
        if (piece.litAt < taken->litAt) taken = &piece;
    }
    --lit_;  // taken over: it is counted again when lit
    return *taken;
}

void ParticlePool::Emit(const Spray& spray, Vec3 position) {
    if (pieces_.empty()) return;
    const Vec3 centre = position + spray.offset;
    for (int i = 0; i < spray.count; ++i) {
        Piece& piece = TakePiece();
        const Vec3 off(random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f));
        const Vec3 way = spray.direction + off * spray.scatter;
        const float length = glm::length(way);
        const float speed = random_.Range(spray.minSpeed, spray.maxSpeed);
        piece.position = centre + Vec3(random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f),
                                       random_.Range(-1.0f, 1.0f)) *
                                      spray.spread;
        // Dividing by the length leaves only the direction, so scatter bends the path without
        // changing the drawn speed. A near-zero length has no direction, and the piece starts at
        // rest.
        piece.velocity = length > 1e-6f ? way * (speed / length) : Vec3(0.0f);
        piece.spin = Vec3(random_.Range(-spray.spin, spray.spin), random_.Range(-spray.spin, spray.spin),
                          random_.Range(-spray.spin, spray.spin));
        piece.color = spray.colors[static_cast<size_t>(i) % spray.colors.size()];
        piece.size = random_.Range(spray.minSize, spray.maxSize);
        piece.endScale = spray.endScale;
        piece.gravity = spray.gravity;
        piece.drag = spray.drag;
        piece.age = 0.0f;
        // The floor keeps a zero lifetime from marking the piece as free while lit_ counts it.
        piece.lifetime = std::max(spray.lifetime, 1e-3f);
        piece.litAt = ++emitted_;
        if (MeshRenderer* renderer = piece.renderer.Get()) {
            renderer->shape = spray.shape;
            renderer->color = piece.color;
            renderer->visible = true;
        }
        if (Transform* transform = piece.transform.Get()) {
            transform->SetPosition(piece.position);
            transform->SetLocalScale(Vec3(piece.size));
        }
        ++lit_;
    }
}

int ParticlePool::LitPieces(MeshShape shape) const {
    int count = 0;
    for (const Piece& piece : pieces_) {
        const MeshRenderer* renderer = piece.renderer.Get();
        // An ended piece keeps its last shape, so the lifetime has to be tested as well.
        if (piece.lifetime > 0.0f && renderer && renderer->shape == shape) ++count;
    }
    return count;
}

void ParticlePool::OnFrame(float deltaTime) {
    if (lit_ == 0) return;
    // What SetPosition would work out from the pool for each piece, worked out once.
    const Mat4 worldToPool = GetTransform().WorldToLocal();
    for (Piece& piece : pieces_) {
        if (piece.lifetime <= 0.0f) continue;
        Transform* transform = piece.transform.Get();
        MeshRenderer* renderer = piece.renderer.Get();
        piece.age += deltaTime;
        // A piece whose transform or renderer is gone ends here too, which keeps lit_ right.
        if (piece.age >= piece.lifetime || !transform || !renderer) {
            piece.lifetime = 0.0f;
            if (renderer) renderer->visible = false;
            --lit_;
            continue;
        }
        const float t = piece.age / piece.lifetime;
        // The clamp lets a long frame stop the piece instead of reversing it: a drag of 4 over 0.5
        // s would otherwise give a factor of -1.
        piece.velocity *= std::max(0.0f, 1.0f - piece.drag * deltaTime);
        piece.velocity.y -= piece.gravity * deltaTime;
        piece.position += piece.velocity * deltaTime;
        transform->SetLocalPosition(Vec3(worldToPool * Vec4(piece.position, 1.0f)));
        transform->Rotate(math::FromEuler(piece.spin * deltaTime));
        transform->SetLocalScale(Vec3(piece.size * (1.0f + (piece.endScale - 1.0f) * t)));
        // The fade starts slowly: at half the lifetime alpha is still 0.75 of its start, while the
        // size is already halfway to endScale.
        renderer->color.a = piece.color.a * (1.0f - t * t);
    }
}

}  // namespace engine
