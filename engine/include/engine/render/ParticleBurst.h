// ParticleBurst: a one-off spray of small pieces that falls, fades and ends by itself.
//
// At its first activation it throws `count` pieces out from `origin`, given in the space
// of its object's parent (so a burst under the camera can be placed in front of it while
// its own object sits anywhere). Each piece is a small mesh that flies, tumbles, falls and
// shrinks away over `lifetime` seconds; then the burst destroys its object. The pieces
// are made once, at the start; the frames after allocate nothing.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/MathMemo.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshShape.h"

namespace engine {

class ParticleBurst : public Component {
public:
    int count = 40;                       // pieces thrown
    Vec3 origin{0.0f, 0.0f, 6.0f};        // where they start, in the parent's space
    float speed = 4.0f;                   // metres per second, at most, in a random direction
    float gravity = 5.0f;                 // metres per second squared, pulling down
    float lifetime = 1.6f;                // seconds until the burst is gone
    float size = 0.18f;                   // edge of a piece, metres
    MeshShape shape = MeshShape::Box;
    std::vector<Color> colors{{1.0f, 0.85f, 0.2f, 1.0f}, {0.95f, 0.3f, 0.4f, 1.0f}, {0.3f, 0.75f, 1.0f, 1.0f}};
    std::uint32_t seed = 1;               // the spray is the same for the same seed

    void OnFirstActivated() override;
    void OnFrame(float deltaTime) override;

private:
    struct Piece {
        Ref<Transform> transform;  // a child of the burst's own transform
        Vec3 position;             // world
        Vec3 velocity;
        Vec3 spin;                 // degrees per second
        math::Memo<&math::FromEuler> turn;  // the same each frame of a steady frame time
    };
    std::vector<Piece> pieces_;
    float age_ = 0.0f;
};

}  // namespace engine
