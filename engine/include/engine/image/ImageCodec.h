// ImageCodec: PNG and JPEG files to textures, textures to PNG files.
//
// Decoding failures are values, not errors: bytes that are not a readable PNG or JPEG
// give none. Safe to call from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/image/Texture.h"

namespace engine {

class ImageCodec {
public:
    // Any PNG or JPEG, converted to RGBA (opaque when the file has no alpha).
    static std::optional<Texture> Decode(std::span<const std::uint8_t> bytes);
    // A PNG file of the texture, top row first as the format wants; empty for an
    // empty texture.
    static std::vector<std::uint8_t> EncodePng(const Texture& texture);
};

}  // namespace engine
