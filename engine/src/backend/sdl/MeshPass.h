// MeshPass: the 3D pass: every visible MeshRenderer through the main camera, lit by
// the main light and the ambient colour, fogged by distance. Opaque meshes go first;
// see-through ones follow, farthest first, without writing depth.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "GlProgram.h"
#include "engine/core/Math.h"
#include "engine/render/MeshShape.h"

namespace engine {

class Camera;
class MeshRenderer;
class RenderWorld;

class MeshPass {
public:
    MeshPass() = default;
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // Compiles the shader and uploads the built-in meshes; false with `error` set.
    bool Init(std::string& error);
    void Draw(const RenderWorld& world, const Camera& camera);

private:
    struct GpuMesh {
        GLuint vertexArray = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
    };
    struct Item {
        const MeshRenderer* renderer;
        Mat4 model;
        float depth;  // along the camera's view direction
    };
    void DrawItem(const Item& item);

    GlProgram program_;
    std::array<GpuMesh, MeshShapeCount> meshes_{};
    std::vector<Item> opaque_;
    std::vector<Item> transparent_;
    GLint uModel_ = -1, uViewProjection_ = -1, uNormalMatrix_ = -1, uColor_ = -1, uEmission_ = -1;
    GLint uLightDirection_ = -1, uLightColor_ = -1, uAmbient_ = -1, uCameraPosition_ = -1;
    GLint uFogColor_ = -1, uFogRange_ = -1, uFogAmount_ = -1;
    float fogEnabled_ = 0.0f;
    bool viewFlipsWinding_ = false;  // this frame's camera shows outward faces clockwise
};

}  // namespace engine
