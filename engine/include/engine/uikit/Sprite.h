// Sprite: a region of a texture, shared by the images that show it.
//
// Most textures are named, not held: the windowed renderer loads a named file once, a
// headless run never does. A texture made at run time (a downloaded image) is held
// instead, in `pixels`, and drawn from there whatever the name says. The region is in
// texture pixels; its size is the sprite's native size.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Texture;

struct Sprite {
    std::string name;           // "volume_0"
    std::string texture;        // texture file or catalogue address; empty: plain white
    std::shared_ptr<const Texture> pixels;  // the sprite's own texture; none: load `texture`
    Vec2 regionOrigin{0.0f};    // bottom-left corner of the region in the texture, pixels
    Vec2 regionSize{0.0f};      // pixels; also the native size
    Vec2 pivot{0.5f};           // fractions of the region

    Vec2 NativeSize() const { return regionSize; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine
