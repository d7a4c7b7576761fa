// Mesh: triangle geometry of the built-in shapes, generated once on first use.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/MeshShape.h"

namespace engine {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;  // unit length
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
};

// The unit mesh of `shape` (see MeshShape); built on first call, then shared.
const Mesh& BuiltinMesh(MeshShape shape);

}  // namespace engine
