// FrameCopy: the finished frame moved on by drawing one full-screen triangle: resolved
// from its multisample texture (where there are such textures), and copied to the
// window. A software driver builds these two small programs several times sooner than
// the ones behind its blits, which the first frame would otherwise wait for.
#pragma once

#include <string>

#include "GlApi.h"
#include "GlProgram.h"

namespace engine {

class FrameCopy {
public:
    FrameCopy() = default;
    ~FrameCopy();
    FrameCopy(const FrameCopy&) = delete;
    FrameCopy& operator=(const FrameCopy&) = delete;

    // Needs the GL context current; false with `error` set.
    bool Init(int samples, std::string& error);
#if PR_GL_SAMPLED_RESOLVE
    // Averages the samples of the multisample texture `frame` into the bound framebuffer.
    void Resolve(GLuint frame) const;
#endif
    // Copies the texture `frame`, of the bound framebuffer's size, into it.
    void Copy(GLuint frame) const;

private:
    void Draw(const GlProgram& program, GLenum target, GLuint frame) const;

#if PR_GL_SAMPLED_RESOLVE
    GlProgram resolve_;
#endif
    GlProgram copy_;
    GLuint vertexArray_ = 0;  // none of the triangle's corners comes from a buffer
};

}  // namespace engine
