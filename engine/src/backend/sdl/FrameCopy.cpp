// FrameCopy: a full-screen triangle and a texel fetch per pixel.
#include "FrameCopy.h"

namespace engine {

namespace {

// Corners (-1, -1), (3, -1) and (-1, 3): one triangle over the whole viewport.
constexpr const char* VertexShader = R"(void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* CopyShader = R"(uniform sampler2D uFrame;
out vec4 fragColor;
void main() {
    fragColor = texelFetch(uFrame, ivec2(gl_FragCoord.xy), 0);
}
)";

#if PR_GL_SAMPLED_RESOLVE
constexpr const char* ResolveShader = R"(uniform sampler2DMS uFrame;
uniform int uSamples;
out vec4 fragColor;
void main() {
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < uSamples; ++i) sum += texelFetch(uFrame, pixel, i);
    fragColor = sum / float(uSamples);
}
)";
#endif

}  // namespace

FrameCopy::~FrameCopy() { glDeleteVertexArrays(1, &vertexArray_); }

bool FrameCopy::Init(int samples, std::string& error) {
#if PR_GL_SAMPLED_RESOLVE
    resolve_ = GlProgram(VertexShader, ResolveShader, error);
    if (!resolve_.Id()) return false;
    glUseProgram(resolve_.Id());
    glUniform1i(resolve_.Uniform("uSamples"), samples);
#else
    static_cast<void>(samples);
#endif
    copy_ = GlProgram(VertexShader, CopyShader, error);
    if (!copy_.Id()) return false;
    glGenVertexArrays(1, &vertexArray_);
    return true;
}

#if PR_GL_SAMPLED_RESOLVE
void FrameCopy::Resolve(GLuint frame) const { Draw(resolve_, GL_TEXTURE_2D_MULTISAMPLE, frame); }
#endif

void FrameCopy::Copy(GLuint frame) const { Draw(copy_, GL_TEXTURE_2D, frame); }

void FrameCopy::Draw(const GlProgram& program, GLenum target, GLuint frame) const {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(program.Id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(target, frame);
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace engine
