// Texture: an image in memory, 8-bit RGBA, its first row at the bottom.
//
// Bottom-up rows match texture coordinates (0, 0) at the bottom-left corner, so a
// sprite rectangle in pixels maps straight onto the pixel array. The UI toolkit's
// sprites refer to a texture; the renderer uploads its pixels.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Rgba32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const Rgba32&, const Rgba32&) = default;
};

class Texture {
public:
    static constexpr int Channels = 4;

    Texture() = default;
    // `rgba` holds width * height * 4 bytes, bottom row first.
    Texture(int width, int height, std::vector<std::uint8_t> rgba);
    // A texture of one colour.
    Texture(int width, int height, Rgba32 fill);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Vec2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    std::span<const std::uint8_t> Pixels() const { return pixels_; }
    // x from the left, y from the bottom.
    Rgba32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba32 colour);

private:
    std::size_t Offset(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
