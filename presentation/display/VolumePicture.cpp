/*
 * Reads the level from AudioManager and sets the matching picture on the image of the button's own
 * object.
 */
#include "presentation/display/VolumePicture.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/Image.h"
#include "shell/AudioManager.h"

namespace Ostrel {

void ShowVolumeLevel(engine::Button& button, const std::vector<engine::SpriteRef>& pictures) {
    const int level = std::clamp(AudioManager::Volume(), 0, AudioManager::MaxLevel);
    // With three pictures, level 3 has none and the button keeps the image it had.
    if (static_cast<size_t>(level) >= pictures.size()) return;
    if (auto* image = button.GetSceneObject().GetComponent<engine::Image>())
        image->SetSprite(pictures[static_cast<size_t>(level)]);
}

}  // namespace Ostrel
