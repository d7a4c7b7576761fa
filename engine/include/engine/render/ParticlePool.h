// ParticlePool: pieces of effects made once and lit again and again, so that the frames of
// an effect allocate nothing.
//
// At its creation it makes `capacity` pieces, each a child object with a hidden mesh
// renderer. Emit lights free pieces for a spray (when every piece is lit, the ones lit
// longest ago are taken over); each piece then flies from where it started, tumbles, is
// pulled down by gravity and slowed by drag, and scales towards `endScale` of its size
// while it fades, until its lifetime is over and it is hidden again. Pieces move in
// world space whatever the pool's object does. An effect only: the pool draws from a
// generator of its own and nothing reads its pieces back.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshShape.h"

namespace engine {

class MeshRenderer;

class ParticlePool : public Component {
public:
    // One throw of pieces.
    struct Spray {
        int count = 20;
        MeshShape shape = MeshShape::Box;
        std::array<Color, 3> colors{Color{}, Color{}, Color{}};  // dealt in turn
        Vec3 offset{0.0f};        // from the emitting position to the centre of the start box
        Vec3 spread{0.0f};        // half extents of the box the pieces start in, metres
        Vec3 direction{0, 1, 0};  // the mean way they go
        float scatter = 0.5f;     // 0: all along `direction`; 1: as far off it as it is long
        float minSpeed = 2.0f;    // metres per second
        float maxSpeed = 4.0f;
        float gravity = 9.8f;   // metres per second squared, down; negative floats up
        float drag = 0.0f;      // share of the speed lost per second
        float minSize = 0.15f;  // metres
        float maxSize = 0.3f;
        float endScale = 0.0f;  // size at the end of life, as a share of the start size
        float lifetime = 1.0f;  // seconds
        float spin = 360.0f;    // degrees per second at most, about each axis
    };

    int capacity = 128;      // pieces made at creation
    std::uint32_t seed = 1;  // the sprays are the same for the same seed

    void OnCreated() override;
    void OnFrame(float deltaTime) override;

    // Lights `spray.count` pieces around `position` (world).
    void Emit(const Spray& spray, Vec3 position);
    // Pieces lit now.
    int LitPieces() const { return lit_; }
    // Lit pieces of `shape`.
    int LitPieces(MeshShape shape) const;

private:
    struct Piece {
        Ref<Transform> transform;
        Ref<MeshRenderer> renderer;
        Vec3 position{0.0f};  // world
        Vec3 velocity{0.0f};
        Vec3 spin{0.0f};  // degrees per second
        Color color{};
        float size = 0.0f;
        float endScale = 0.0f;
        float gravity = 0.0f;
        float drag = 0.0f;
        float age = 0.0f;
        float lifetime = 0.0f;  // 0: not lit
        std::uint64_t litAt = 0;
    };
    Piece& TakePiece();

    std::vector<Piece> pieces_;
    Xoshiro128 random_;
    std::uint64_t emitted_ = 0;
    int lit_ = 0;
};

}  // namespace engine
