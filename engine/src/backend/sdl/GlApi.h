// GlApi: the one place where desktop OpenGL 3.3 core and OpenGL ES 3.0 (WebGL 2) differ.
//
// The passes are written against the common subset of the two; what is left here is how
// the functions are reached and the header every shader starts with.
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
// libepoxy resolves the desktop entry points at their first call, without generated code.
#include <epoxy/gl.h>
// The multisampled frame is a texture that a shader resolves; ES 3.0 has no multisample
// textures, and resolves a renderbuffer by a blit.
#define PR_GL_SAMPLED_RESOLVE 1
#endif

namespace engine::gl {

#if defined(__EMSCRIPTEN__)
// ES needs a default precision for floats in fragment shaders; highp is what desktop GL has.
inline constexpr const char* ShaderHeader = "#version 300 es\nprecision highp float;\n";
#else
inline constexpr const char* ShaderHeader = "#version 330 core\n";
#endif

}  // namespace engine::gl
