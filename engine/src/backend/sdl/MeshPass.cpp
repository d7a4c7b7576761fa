// MeshPass: one draw call per mesh renderer, uniforms per object.
#include "MeshPass.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"

namespace engine {

namespace {

// Attribute locations 0 and 1 must match the ones Init enables for position and normal. The normal
// leaves here without being normalised, because interpolation across a triangle would change its
// length anyway; the fragment shader restores it per pixel.
constexpr const char* VertexShader = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * world;
}
)";

// Lambert plus a soft highlight, a sky-to-ground tint of the ambient light, and linear
// fog; emission blends towards the flat colour for signs and effects.
constexpr const char* FragmentShader = R"(in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColor;
uniform float uEmission;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float uFogAmount;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toLight = -uLightDirection;
    vec3 toEye = normalize(uCameraPosition - vWorld);
    float diffuse = max(dot(n, toLight), 0.0);
    float highlight = pow(max(dot(n, normalize(toLight + toEye)), 0.0), 32.0) * 0.25;
    vec3 ambient = uAmbient * mix(0.75, 1.15, 0.5 + 0.5 * n.y);
    vec3 lit = uColor.rgb * (ambient + uLightColor * diffuse) + uLightColor * highlight;
    vec3 colour = mix(lit, uColor.rgb, uEmission);
    float distance = length(uCameraPosition - vWorld);
    float fog = clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(colour, uFogColor, fog * uFogAmount), uColor.a);
}
)";

// The meshes are wound counter-clockwise seen from outside in a right-handed sense. A
// projection that keeps that orientation all the way to the window (as a left-handed
// world seen with +x to the right does) shows outward faces clockwise; the usual
// right-handed one, counter-clockwise. Measured on the Jacobian at a point in view.
bool ViewKeepsOrientation(const Mat4& viewProjection, const Vec3& point) {
    // Projects a world point and divides by w. The point must not lie in the camera's own plane,
    // where w is zero under a perspective projection.
    auto ndc = [&](const Vec3& p) {
        const Vec4 clip = viewProjection * Vec4(p, 1.0f);
        return Vec3(clip) / clip.w;
    };
    const Vec3 origin = ndc(point);
    // The columns are finite differences for a step of 0.01 along each world axis. They aren't
    // divided by the step, since only the sign of the determinant is read.
    const glm::mat3 jacobian(ndc(point + Vec3(0.01f, 0, 0)) - origin, ndc(point + Vec3(0, 0.01f, 0)) - origin,
                             ndc(point + Vec3(0, 0, 0.01f)) - origin);
    // A positive determinant means a right-handed set of axes is still right-handed after
    // projection. An odd number of mirrored axes makes it negative.
    return glm::determinant(jacobian) > 0.0f;
}

}  // namespace

// Needs the GL context still current. Deleting the name zero is ignored by GL, so entries that
// Init never filled do no harm.
MeshPass::~MeshPass() {
    for (GpuMesh& mesh : meshes_) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
}

// Needs a current GL context and comes before the first Draw. If the program fails, it returns
// before a mesh is uploaded, so meshes_ keeps its zero names and counts.
bool MeshPass::Init(std::string& error) {
    program_ = GlProgram(VertexShader, FragmentShader, error);
    if (!program_.Id()) return false;
    // Locations are looked up once and kept, so Draw does no lookups by name. GL ignores uploads
    // to location -1, the value these members start with.
    uModel_ = program_.Uniform("uModel");
    uViewProjection_ = program_.Uniform("uViewProjection");
    uNormalMatrix_ = program_.Uniform("uNormalMatrix");
    uColor_ = program_.Uniform("uColor");
    uEmission_ = program_.Uniform("uEmission");
    uLightDirection_ = program_.Uniform("uLightDirection");
    uLightColor_ = program_.Uniform("uLightColor");
    uAmbient_ = program_.Uniform("uAmbient");
    uCameraPosition_ = program_.Uniform("uCameraPosition");
    uFogColor_ = program_.Uniform("uFogColor");
    uFogRange_ = program_.Uniform("uFogRange");
    uFogAmount_ = program_.Uniform("uFogAmount");

    // The enum value doubles as the index into meshes_, and DrawItem picks the mesh by the same
    // cast.
    for (int i = 0; i < MeshShapeCount; ++i) {
        const Mesh& mesh = BuiltinMesh(static_cast<MeshShape>(i));
        GpuMesh& gpu = meshes_[static_cast<size_t>(i)];
        glGenVertexArrays(1, &gpu.vertexArray);
        glBindVertexArray(gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &gpu.indexBuffer);
        // The vertex array records the index buffer binding, so this must happen while the vertex
        // array is bound. Binding it later is what lets DrawItem draw without naming the buffers.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        // This call also captures the buffer bound to GL_ARRAY_BUFFER, so the vertex buffer has to
        // be bound first. Stride and offset come from MeshVertex, so they follow changes to its
        // layout, but three floats per attribute is fixed here.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    }
    // Unbinding keeps a later index buffer binding from being recorded in the last mesh's vertex
    // array.
    glBindVertexArray(0);
    return true;
}

// Sorts the renderers into two lists, uploads what the whole frame shares, then draws each list
// under its own blend and depth state. DrawItem relies on the program and fogEnabled_ and
// viewFlipsWinding_ being set here first.
void MeshPass::Draw(const RenderWorld& world, const Camera& camera) {
    const Mat4 view = camera.ViewMatrix();
    const Mat4 viewProjection = camera.ProjectionMatrix() * view;
    const Vec3 eye = camera.GetTransform().Position();

    // The lists are members so their capacity is reused from frame to frame. Their renderer
    // pointers are meant for this call only.
    opaque_.clear();
    transparent_.clear();
    for (const MeshRenderer* renderer : world.MeshRenderers()) {
        // An alpha of 0 or less is skipped, 0.5 goes to the transparent list, and 1 or more to the
        // opaque one.
        if (!renderer->visible || renderer->color.a <= 0.0f) continue;
        const Mat4 model = renderer->GetTransform().LocalToWorld();
        // Column 3 of the model matrix is the object's origin in world space, so sorting goes by
        // origins, not by triangles. Origins at depths 4, 9 and 6 are drawn as 9, 6, 4.
        const float depth = (view * model[3]).z;
        (renderer->color.a < 1.0f ? transparent_ : opaque_).push_back({renderer, model, depth});
    }
    // View space looks down +z, so the farthest item has the largest depth.
    std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });

    const RenderSettings& settings = world.settings;
    glUseProgram(program_.Id());
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3f(uCameraPosition_, eye.x, eye.y, eye.z);
    glUniform3f(uAmbient_, settings.ambient.r, settings.ambient.g, settings.ambient.b);
    glUniform3f(uFogColor_, settings.fogColor.r, settings.fogColor.g, settings.fogColor.b);
    // Fog grows linearly between the two distances: with a start of 20 and an end of 60, a point
    // 50 away gets (50 - 20) / 40 = 0.75. If both are equal, the shader's minimum width of 0.001
    // avoids dividing by zero.
    glUniform2f(uFogRange_, settings.fogStart, settings.fogEnd);
    // Kept rather than uploaded, because each object can opt out; DrawItem combines it with the
    // renderer's own flag.
    fogEnabled_ = settings.fog ? 1.0f : 0.0f;
    if (const Light* light = world.MainLight()) {
        // The direction is the way the light travels, and the shader negates it to point towards
        // the light. It must have unit length for the diffuse term to be a plain cosine.
        const Vec3 direction = glm::normalize(light->GetTransform().Forward());
        glUniform3f(uLightDirection_, direction.x, direction.y, direction.z);
        glUniform3f(uLightColor_, light->color.r * light->intensity, light->color.g * light->intensity,
                    light->color.b * light->intensity);
    } else {
        // Uniforms keep their values between frames, so a light that has gone must be overwritten.
        // Black cancels both diffuse and highlight, leaving the ambient term; the direction only
        // has to be a valid unit vector.
        glUniform3f(uLightDirection_, 0.0f, -1.0f, 0.0f);
        glUniform3f(uLightColor_, 0.0f, 0.0f, 0.0f);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Measured 10 units ahead of the eye, away from the camera plane where the division by w
    // breaks down. The answer is the same for all objects, so it is found once per frame.
    viewFlipsWinding_ = ViewKeepsOrientation(viewProjection, eye + 10.0f * camera.GetTransform().Forward());
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const Item& item : opaque_) DrawItem(item);

    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: drawing 0.5 over 1 gives
    // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The depth test stays on, so opaque meshes still hide transparent ones behind them.
    glDepthMask(GL_FALSE);
    for (const Item& item : transparent_) DrawItem(item);
    // Restored because clearing the depth buffer also obeys this mask; left off, a later clear
    // would do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

void MeshPass::DrawItem(const Item& item) {
    const MeshRenderer& renderer = *item.renderer;
    // The upper 3x3 part holds rotation and scale without translation. A negative determinant
    // means the object is mirrored; mirrored under a view that also flips, the two cancel and the
    // front is GL_CCW again.
    const glm::mat3 linear(item.model);
    // The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2, 1, 1)
    // multiplies normals by (0.5, 1, 1). The shader normalises the result.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    // A mirrored object turns its triangles over once more.
    glFrontFace(viewFlipsWinding_ != (glm::determinant(linear) < 0.0f) ? GL_CW : GL_CCW);
    glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(uNormalMatrix_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4f(uColor_, renderer.color.r, renderer.color.g, renderer.color.b, renderer.color.a);
    // The shader uses this as a mix factor, and a value outside 0 to 1 would extrapolate past the
    // flat colour.
    glUniform1f(uEmission_, std::clamp(renderer.emission, 0.0f, 1.0f));
    glUniform1f(uFogAmount_, renderer.fogged ? fogEnabled_ : 0.0f);
    const GpuMesh& mesh = meshes_[static_cast<size_t>(renderer.shape)];
    glBindVertexArray(mesh.vertexArray);
    // With an index buffer bound through the vertex array, the null pointer is a byte offset of
    // zero into it.
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace engine
