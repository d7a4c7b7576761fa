// FrameCopy: a full-screen triangle and a texel fetch per pixel (per sample, averaged).
#include "FrameCopy.h"

namespace engine {

namespace {

// Corners (-1, -1), (3, -1) and (-1, 3): one triangle over the whole viewport.
constexpr const char* VertexShader = R"(void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* SampledFragmentShader = R"(uniform sampler2DMS uFrame;
uniform int uSamples;
out vec4 fragColor;
void main() {
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < uSamples; ++i) sum += texelFetch(uFrame, pixel, i);
    fragColor = sum / float(uSamples);
}
)";
constexpr const char* PlainFragmentShader = R"(uniform sampler2D uFrame;
out vec4 fragColor;
void main() {
    fragColor = texelFetch(uFrame, ivec2(gl_FragCoord.xy), 0);
}
)";

}  // namespace

// GL ignores the name 0, so nothing is deleted if Init failed or never ran.
FrameCopy::~FrameCopy() { glDeleteVertexArrays(1, &vertexArray_); }

bool FrameCopy::Init(int samples, bool sampled, std::string& error) {
    target_ = sampled ? GL_TEXTURE_2D_MULTISAMPLE : GL_TEXTURE_2D;
    program_ = GlProgram(VertexShader, sampled ? SampledFragmentShader : PlainFragmentShader, error);
    if (!program_.Id()) return false;
    if (sampled) {
        // glUniform1i writes to the program in use, and the value stays with that program, so Draw
        // need not set it again.
        glUseProgram(program_.Id());
        glUniform1i(program_.Uniform("uSamples"), samples);
    }
    glGenVertexArrays(1, &vertexArray_);
    return true;
}

void FrameCopy::Draw(GLuint frame) const {
    // These three states stay off afterwards; later drawing that needs them must enable them
    // again.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(program_.Id());
    // uFrame is never set, so it keeps its initial value 0, which is this unit.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(target_, frame);
    glBindVertexArray(vertexArray_);
    // Vertex 1, for instance, gives corner (2, 0), hence position (3, -1).
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace engine
