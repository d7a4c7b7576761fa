// Texture: pixel storage and access.
#include "engine/image/Texture.h"

#include <cassert>

namespace engine {

// Stores an image as one byte vector, row after row without padding, four bytes per pixel in r, g,
// b, a order. Both constructors end with width * height * Channels bytes, and GetPixel and
// SetPixel count on that when they index from Offset.
Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)) {
    assert(width >= 0 && height >= 0);
    // Checks pixels_ because rgba has already been moved from.
    assert(pixels_.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * Channels);
}

Texture::Texture(int width, int height, Rgba32 fill)
    : Texture(width, height,
              std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                        Channels)) {
    for (std::size_t i = 0; i < pixels_.size(); i += Channels) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

std::size_t Texture::Offset(int x, int y) const {
    assert(x >= 0 && x < width_ && y >= 0 && y < height_ && "pixel outside the texture");
    // With width_ 4, pixel (1, 2) is number 2 * 4 + 1 = 9, so its bytes start at 36. Widening
    // before multiplying avoids int overflow.
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) *
           Channels;
}

Rgba32 Texture::GetPixel(int x, int y) const {
    const std::size_t i = Offset(x, y);
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void Texture::SetPixel(int x, int y, Rgba32 colour) {
    const std::size_t i = Offset(x, y);
    pixels_[i] = colour.r;
    pixels_[i + 1] = colour.g;
    pixels_[i + 2] = colour.b;
    pixels_[i + 3] = colour.a;
}

}  // namespace engine
