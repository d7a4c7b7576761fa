// GlProgram: a linked vertex + fragment shader program, owned.
#pragma once

#include <string>
#include <string_view>

#include "GlApi.h"

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    // Compiles and links; on failure Id() is 0 and `error` says why.
    GlProgram(std::string_view vertexSource, std::string_view fragmentSource, std::string& error);
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint Id() const { return id_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace engine
