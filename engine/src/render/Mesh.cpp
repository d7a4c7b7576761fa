// Mesh: the built-in unit shapes, generated on first use.
//
// Round shapes are surfaces of revolution about y with smooth normals; faceted ones
// give every triangle its own vertices so each face has one normal.
#include "engine/render/Mesh.h"

#include <array>
#include <cmath>
#include <functional>
#include <numbers>

namespace engine {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr int Segments = 32;  // around the y axis

void AddTriangleFlat(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 normal = glm::normalize(glm::cross(b - a, c - a));
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({a, normal});
    mesh.vertices.push_back({b, normal});
    mesh.vertices.push_back({c, normal});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
}

void AddQuadFlat(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    AddTriangleFlat(mesh, a, b, c);
    AddTriangleFlat(mesh, a, c, d);
}

// A disc at height y facing up (+1) or down (-1).
void AddCap(Mesh& mesh, float y, float radius, float facing) {
    const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
    const Vec3 normal(0, facing, 0);
    mesh.vertices.push_back({Vec3(0, y, 0), normal});
    for (int i = 0; i <= Segments; ++i) {
        const float a = 2 * Pi * static_cast<float>(i) / Segments;
        mesh.vertices.push_back({Vec3(radius * std::sin(a), y, radius * std::cos(a)), normal});
    }
    for (std::uint32_t i = 0; i < Segments; ++i) {
        // Seen from above, increasing angle runs clockwise (sin on x, cos on z).
        if (facing > 0) mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + i, centre + 2 + i});
        else mesh.indices.insert(mesh.indices.end(), {centre, centre + 2 + i, centre + 1 + i});
    }
}

// Surface of revolution of the profile (radius, height) over s in [0, 1], bottom to
// top, with normals from the profile's slope.
using Profile = std::function<Vec2(float s)>;

void AddRevolution(Mesh& mesh, const Profile& profile, int rings, Vec3 offset = Vec3(0), float scale = 1) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    constexpr float h = 1e-3f;
    for (int j = 0; j <= rings; ++j) {
        const float s = static_cast<float>(j) / static_cast<float>(rings);
        const Vec2 p = profile(s);
        const Vec2 slope = profile(std::min(s + h, 1.0f)) - profile(std::max(s - h, 0.0f));
        // Outward normal in the profile plane: the slope turned a quarter clockwise. At
        // the poles the slope is radial and the normal points along the axis.
        Vec2 n(slope.y, -slope.x);
        if (glm::length(n) < 1e-8f) n = Vec2(0, s < 0.5f ? -1.0f : 1.0f);
        n = glm::normalize(n);
        for (int i = 0; i <= Segments; ++i) {
            const float a = 2 * Pi * static_cast<float>(i) / Segments;
            const float sa = std::sin(a), ca = std::cos(a);
            mesh.vertices.push_back({offset + scale * Vec3(p.x * sa, p.y, p.x * ca),
                                     glm::normalize(Vec3(n.x * sa, n.y, n.x * ca))});
        }
    }
    const std::uint32_t row = Segments + 1;
    for (int j = 0; j < rings; ++j) {
        for (std::uint32_t i = 0; i < Segments; ++i) {
            const std::uint32_t a = base + static_cast<std::uint32_t>(j) * row + i;
            const std::uint32_t b = a + row;
            mesh.indices.insert(mesh.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
        }
    }
}

Vec2 SphereProfile(float s) {
    const float theta = Pi * s;  // from the bottom pole
    return {0.5f * std::sin(theta), -0.5f * std::cos(theta)};
}

Mesh MakeBox() {
    Mesh mesh;
    const float h = 0.5f;
    const std::array<Vec3, 8> c = {Vec3(-h, -h, -h), Vec3(h, -h, -h), Vec3(h, h, -h), Vec3(-h, h, -h),
                                   Vec3(-h, -h, h),  Vec3(h, -h, h),  Vec3(h, h, h),  Vec3(-h, h, h)};
    AddQuadFlat(mesh, c[0], c[3], c[2], c[1]);  // -z
    AddQuadFlat(mesh, c[4], c[5], c[6], c[7]);  // +z
    AddQuadFlat(mesh, c[0], c[4], c[7], c[3]);  // -x
    AddQuadFlat(mesh, c[1], c[2], c[6], c[5]);  // +x
    AddQuadFlat(mesh, c[3], c[7], c[6], c[2]);  // +y
    AddQuadFlat(mesh, c[0], c[1], c[5], c[4]);  // -y
    return mesh;
}

Mesh MakeSphere() {
    Mesh mesh;
    AddRevolution(mesh, SphereProfile, 20);
    return mesh;
}

Mesh MakeCylinder() {
    Mesh mesh;
    AddRevolution(mesh, [](float s) { return Vec2(0.5f, s - 0.5f); }, 1);
    AddCap(mesh, 0.5f, 0.5f, 1);
    AddCap(mesh, -0.5f, 0.5f, -1);
    return mesh;
}

Mesh MakeCone() {
    Mesh mesh;
    AddRevolution(mesh, [](float s) { return Vec2(0.5f * (1 - s), s - 0.5f); }, 1);
    AddCap(mesh, -0.5f, 0.5f, -1);
    return mesh;
}

Mesh MakeQuad() {
    Mesh mesh;
    AddQuadFlat(mesh, Vec3(-0.5f, -0.5f, 0), Vec3(-0.5f, 0.5f, 0), Vec3(0.5f, 0.5f, 0), Vec3(0.5f, -0.5f, 0));
    return mesh;
}

// A hexagonal prism band with a pyramid above and below, slightly twisted between the
// rings so the facets catch the light differently.
Mesh MakeCrystal() {
    Mesh mesh;
    constexpr int Sides = 6;
    const Vec3 top(0, 0.5f, 0), bottom(0, -0.5f, 0);
    auto ring = [](int i, float y, float twist) {
        const float a = 2 * Pi * (static_cast<float>(i) + twist) / Sides;
        return Vec3(0.5f * std::sin(a), y, 0.5f * std::cos(a));
    };
    for (int i = 0; i < Sides; ++i) {
        const Vec3 upper0 = ring(i, 0.18f, 0.0f), upper1 = ring(i + 1, 0.18f, 0.0f);
        const Vec3 lower0 = ring(i, -0.12f, 0.5f), lower1 = ring(i + 1, -0.12f, 0.5f);
        AddTriangleFlat(mesh, top, upper0, upper1);
        AddTriangleFlat(mesh, upper0, lower0, upper1);
        AddTriangleFlat(mesh, upper1, lower0, lower1);
        AddTriangleFlat(mesh, bottom, lower1, lower0);
    }
    return mesh;
}

// The teardrop curve x = sin t * sin(t/2)^m, y = cos t (t from the tip at the top to
// the round bottom), scaled so the widest ring is the unit cube's.
Mesh MakeDroplet() {
    constexpr float M = 1.3f;
    float widest = 0;
    for (int i = 0; i <= 200; ++i) {
        const float t = Pi * static_cast<float>(i) / 200;
        widest = std::max(widest, std::sin(t) * std::pow(std::sin(t / 2), M));
    }
    Mesh mesh;
    AddRevolution(
        mesh,
        [widest](float s) {
            const float t = Pi * (1 - s);  // s = 0 is the bottom
            return Vec2(0.5f * std::sin(t) * std::pow(std::sin(t / 2), M) / widest, 0.5f * std::cos(t));
        },
        24);
    return mesh;
}

// Overlapping balls, all inside the unit cube.
Mesh MakeCloud() {
    struct Ball {
        Vec3 centre;
        float diameter;
    };
    const std::array<Ball, 6> balls = {{{Vec3(0.0f, 0.05f, 0.0f), 0.62f},
                                        {Vec3(-0.26f, -0.06f, 0.06f), 0.46f},
                                        {Vec3(0.26f, -0.04f, -0.04f), 0.48f},
                                        {Vec3(0.08f, 0.18f, 0.12f), 0.44f},
                                        {Vec3(-0.1f, -0.12f, -0.22f), 0.44f},
                                        {Vec3(0.12f, -0.14f, 0.24f), 0.42f}}};
    Mesh mesh;
    for (const Ball& ball : balls) AddRevolution(mesh, SphereProfile, 12, ball.centre, ball.diameter);
    return mesh;
}

Mesh Make(MeshShape shape) {
    switch (shape) {
    case MeshShape::Box: return MakeBox();
    case MeshShape::Sphere: return MakeSphere();
    case MeshShape::Cylinder: return MakeCylinder();
    case MeshShape::Cone: return MakeCone();
    case MeshShape::Quad: return MakeQuad();
    case MeshShape::Crystal: return MakeCrystal();
    case MeshShape::Droplet: return MakeDroplet();
    case MeshShape::Cloud: return MakeCloud();
    }
    return MakeBox();
}

}  // namespace

const Mesh& BuiltinMesh(MeshShape shape) {
    static const auto meshes = [] {
        std::array<Mesh, MeshShapeCount> all;
        for (int i = 0; i < MeshShapeCount; ++i) all[static_cast<size_t>(i)] = Make(static_cast<MeshShape>(i));
        return all;
    }();
    return meshes[static_cast<size_t>(shape)];
}

}  // namespace engine
