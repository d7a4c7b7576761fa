// Image: sizing to the sprite.
#include "engine/uikit/Image.h"

#include "engine/uikit/UiRect.h"

namespace engine {

void Image::SetNativeSize() {
    if (sprite_) Rect().SetSize(sprite_->NativeSize());
}

}  // namespace engine
