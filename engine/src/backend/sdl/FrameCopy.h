// FrameCopy: the finished frame drawn onto the bound framebuffer with one full-screen
// triangle. Desktop GL averages the samples of the multisample texture straight onto the
// window; ES 3.0, which has no multisample textures, copies the plain texture its blit
// resolved into. A software driver builds this small program several times sooner than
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

    // Needs the GL context current; false with `error` set. `sampled`: the frames drawn
    // are multisample textures of `samples` samples, else plain ones.
    bool Init(int samples, bool sampled, std::string& error);
    // Draws `frame` (a multisample texture or a plain one, as Init was told), of
    // the bound framebuffer's size, into it.
    void Draw(GLuint frame) const;

private:
    GlProgram program_;
    GLenum target_ = GL_TEXTURE_2D;
    GLuint vertexArray_ = 0;  // none of the triangle's corners comes from a buffer
};

}  // namespace engine
