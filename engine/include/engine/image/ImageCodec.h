// ImageCodec: PNG and JPEG files to textures, textures to PNG files.
//
// Decoding failures are values, not errors: bytes that are not a readable PNG or JPEG, or
// an image larger than the limit, give none and say why to a caller that asks. The size is
// read from the file's header and checked before any pixel is decoded, so a small file
// cannot make the decoder take gigabytes. Safe to call from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/image/Texture.h"

namespace engine {

// The largest image Decode takes, in pixels (each side on its own).
struct ImageSizeLimit {
    static constexpr int DefaultSide = 4096;
    int maxWidth = DefaultSide;
    int maxHeight = DefaultSide;
};

class ImageCodec {
public:
    // Any PNG or JPEG within `limit`, converted to RGBA (opaque when the file has no
    // alpha). On none, `why` (when given) tells the reason in a few words, fit for a log line.
    static std::optional<Texture> Decode(std::span<const std::uint8_t> bytes, ImageSizeLimit limit = {},
                                         std::string* why = nullptr);
    // A PNG file of the texture, top row first as the format wants; empty for an
    // empty texture.
    static std::vector<std::uint8_t> EncodePng(const Texture& texture);
};

}  // namespace engine
