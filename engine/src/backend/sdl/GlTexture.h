// GlTexture: an owned 2D texture name with its size.
#pragma once

#include <utility>

#include "GlApi.h"

namespace engine {

class GlTexture {
public:
    GlTexture() = default;
    // RGBA8 pixels in rows `rowPixels` wide (0: `width`); linear filtering, clamped.
    GlTexture(int width, int height, const void* pixels, int rowPixels = 0);
    ~GlTexture() { Release(); }
    GlTexture(GlTexture&& other) noexcept
        : id_(std::exchange(other.id_, 0)), width_(other.width_), height_(other.height_) {}
    GlTexture& operator=(GlTexture&& other) noexcept {
        if (this != &other) {
            Release();
            id_ = std::exchange(other.id_, 0);
            width_ = other.width_;
            height_ = other.height_;
        }
        return *this;
    }
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    GLuint Id() const { return id_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    void Release() {
        if (id_) glDeleteTextures(1, &id_);
        id_ = 0;
    }
    GLuint id_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
