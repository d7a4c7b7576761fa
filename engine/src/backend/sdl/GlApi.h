// GlApi: the one place where desktop OpenGL 3.3 core and OpenGL ES 3.0 (WebGL 2, and the
// desktop's ES profile) differ.
//
// The passes are written against the common subset of the two; what is left here is how
// the functions are reached, the header every shader starts with and how the multisampled
// frame is resolved. The browser always has ES; the desktop has whichever context the host
// created, told by the context itself.
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
// ES 3.0 has no multisample textures; the calls that make one are never reached there.
#define GL_TEXTURE_2D_MULTISAMPLE 0x9100
inline void glTexImage2DMultisample(GLenum, GLsizei, GLenum, GLsizei, GLsizei, GLboolean) {}
#else
// libepoxy resolves the entry points of either kind of context at their first call,
// without generated code.
#include <epoxy/gl.h>
#endif

namespace engine::gl {

struct Dialect {
    const char* shaderHeader;
    // The multisampled frame is a texture that a shader resolves; ES 3.0 has no
    // multisample textures, and resolves a renderbuffer by a blit.
    bool sampledResolve;
};

inline constexpr Dialect Core{"#version 330 core\n", true};
// ES needs a default precision for floats in fragment shaders; highp is what desktop GL has.
inline constexpr Dialect Es{"#version 300 es\nprecision highp float;\n", false};

// The dialect of the current context; asks the driver, so it is read when objects are made.
inline const Dialect& CurrentDialect() {
#if defined(__EMSCRIPTEN__)
    return Es;
#else
    return epoxy_is_desktop_gl() ? Core : Es;
#endif
}

}  // namespace engine::gl
