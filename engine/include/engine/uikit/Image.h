// Image: a graphic that shows a sprite (or a plain coloured rectangle without one).
#pragma once

#include "engine/uikit/Graphic.h"
#include "engine/uikit/Sprite.h"

namespace engine {

class Image : public Graphic {
public:
    const Image* AsImage() const override { return this; }
    const SpriteRef& GetSprite() const { return sprite_; }
    void SetSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
    // Sizes the rectangle to the sprite's native size (nothing without a sprite).
    void SetNativeSize();

private:
    SpriteRef sprite_;
};

}  // namespace engine
