// The built-in meshes: inside the unit cube, well-formed, faces turned outwards.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

struct ShapeCase {
    MeshShape shape;
    const char* name;
};

std::string NameOf(const ::testing::TestParamInfo<ShapeCase>& shapeCase) { return shapeCase.param.name; }

class BuiltinMeshTest : public ::testing::TestWithParam<ShapeCase> {};
// Shapes whose every face can be seen from outside past the centre (not the cloud, whose
// balls overlap).
class ConvexMeshTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(BuiltinMeshTest, FitsTheUnitCubeAndReachesItsTopAndBottom) {
    const Mesh& mesh = BuiltinMesh(GetParam().shape);
    ASSERT_FALSE(mesh.vertices.empty());
    // Low starts far above and high far below the vertices of a unit cube, so the first vertex
    // replaces both.
    Vec3 low(1e9f), high(-1e9f);
    for (const MeshVertex& v : mesh.vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
    }
    // The cube is centred on the origin with half a unit to each side; the extra 0.0001 is for
    // rounding.
    EXPECT_GE(low.x, -0.5001f);
    EXPECT_GE(low.y, -0.5001f);
    EXPECT_GE(low.z, -0.5001f);
    EXPECT_LE(high.x, 0.5001f);
    EXPECT_LE(high.y, 0.5001f);
    EXPECT_LE(high.z, 0.5001f);
    // Each shape fills most of its box, so that scale means size.
    EXPECT_GT(high.y - low.y, 0.7f);
    EXPECT_GT(high.x - low.x, 0.7f);
}

TEST_P(BuiltinMeshTest, IndicesFormTrianglesOverItsVerticesWithUnitNormals) {
    const Mesh& mesh = BuiltinMesh(GetParam().shape);
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (std::uint32_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());
    for (const MeshVertex& v : mesh.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
}

// The cross product of two edges points to the side from which the corners run counter-clockwise;
// on a convex shape around the origin, outward means along the centroid. For corners (0.5, 0, 0),
// (0, 0.5, 0), (0, 0, 0.5) the product is (0.25, 0.25, 0.25) and its dot with the centroid is
// 0.125; with two corners swapped it is -0.125.
TEST_P(ConvexMeshTest, TrianglesAreWoundCounterClockwiseFromOutside) {
    const Mesh& mesh = BuiltinMesh(GetParam().shape);
    int inward = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.vertices[mesh.indices[i]].position;
        const Vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
        const Vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
        const Vec3 face = glm::cross(b - a, c - a);
        // The length is twice the triangle's area; near zero the direction is mostly rounding, and
        // neither check below would mean anything.
        if (glm::length(face) < 1e-6f) continue;  // the slivers at the poles
        const Vec3 centroid = (a + b + c) / 3.0f;
        if (glm::dot(face, centroid) <= 0.0f) ++inward;
        // Smooth normals agree with the face they belong to.
        EXPECT_GT(glm::dot(mesh.vertices[mesh.indices[i]].normal, face), 0.0f);
    }
    EXPECT_EQ(inward, 0);
}

const ShapeCase ConvexShapes[] = {{MeshShape::Box, "Box"},         {MeshShape::Sphere, "Sphere"},
                                   {MeshShape::Cylinder, "Cylinder"}, {MeshShape::Cone, "Cone"},
                                   {MeshShape::Crystal, "Crystal"}, {MeshShape::Droplet, "Droplet"}};

// A suite may be instantiated more than once if the prefixes differ: BuiltinMeshTest runs for the
// convex shapes and for the cloud, ConvexMeshTest for the convex shapes alone.
INSTANTIATE_TEST_SUITE_P(Shapes, ConvexMeshTest, ::testing::ValuesIn(ConvexShapes), NameOf);
INSTANTIATE_TEST_SUITE_P(Convex, BuiltinMeshTest, ::testing::ValuesIn(ConvexShapes), NameOf);
INSTANTIATE_TEST_SUITE_P(Other, BuiltinMeshTest, ::testing::Values(ShapeCase{MeshShape::Cloud, "Cloud"}), NameOf);

// The quad stays out of the convex list: it lies in z = 0, so its face direction and its centroid
// are at right angles and the winding check would count its triangles as inward.
TEST(BuiltinMesh, QuadFacesTowardsMinusZ) {
    const Mesh& quad = BuiltinMesh(MeshShape::Quad);
    ASSERT_EQ(quad.indices.size(), 6u);
    for (const MeshVertex& v : quad.vertices) {
        EXPECT_FLOAT_EQ(v.position.z, 0.0f);
        EXPECT_EQ(v.normal, Vec3(0, 0, -1));
    }
}

TEST(BuiltinMesh, IsBuiltOnceAndShared) {
    EXPECT_EQ(&BuiltinMesh(MeshShape::Crystal), &BuiltinMesh(MeshShape::Crystal));
}

}  // namespace
}  // namespace engine
