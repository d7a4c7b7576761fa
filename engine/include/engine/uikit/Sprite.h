// Sprite: a named region of a texture, shared by the images that show it.
//
// The texture is named, not held: the windowed renderer loads its pixels, a headless run
// never does. The region is in texture pixels; its size is the sprite's native size.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

struct Sprite {
    std::string name;           // "volume_0"
    std::string texture;        // texture file or catalogue address; empty: plain white
    Vec2 regionOrigin{0.0f};    // bottom-left corner of the region in the texture, pixels
    Vec2 regionSize{0.0f};      // pixels; also the native size
    Vec2 pivot{0.5f};           // fractions of the region

    Vec2 NativeSize() const { return regionSize; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine
