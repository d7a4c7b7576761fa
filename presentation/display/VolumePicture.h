// VolumePicture: the picture of the volume level on a volume button, the title's and the
// pause dialog's alike.
#pragma once

#include <vector>

#include "engine/uikit/Sprite.h"

namespace engine {
class Button;
}

namespace Ostrel {

// Puts the picture of the current level (0 to 3; a stored level above 3 shows 3) on the
// button's image; nothing when there is no picture for it.
void ShowVolumeLevel(engine::Button& button, const std::vector<engine::SpriteRef>& pictures);

}  // namespace Ostrel
