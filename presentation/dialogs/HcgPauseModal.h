// HcgPauseModal: the pause dialog of a run in play: resume, the volume level, back to the
// title. Its buttons are plain ones: game time stands still behind it, and a tap filter
// that waits out game time would never let a second tap through.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/uikit/Sprite.h"
#include "ui/dialogs/BaseModal.h"

namespace engine {
class Button;
}

namespace Ostrel {

class HcgPauseModal : public BaseModal {
public:
    // Set on the template.
    engine::Ref<engine::Button> resumeButton;
    engine::Ref<engine::Button> volumeButton;
    engine::Ref<engine::Button> backToTitleButton;
    std::vector<engine::SpriteRef> volumeSprites;  // the pictures of levels 0 to 3

    void Setup(Callback onResume, Callback onBackToTitle);

    // The volume button cycles the level as the title's does.
    void OnCreated() override;
};

}  // namespace Ostrel
