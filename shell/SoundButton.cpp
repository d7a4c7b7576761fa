// SoundButton: the click steps the level, then the bars follow it.
#include "shell/SoundButton.h"

#include "engine/core/SceneObject.h"
#include "shell/AudioManager.h"

namespace Ostrel {

void SoundButton::OnFirstActivated() {
    _self = GetSceneObject().GetComponent<engine::Button>();
    if (_self) {
        // The listener holds a weak handle instead of this: if the component is gone, a click
        // still steps the level but skips the bars.
        engine::Ref<SoundButton> self(this);
        _self->onClick.AddListener([self] {
            AudioManager::UpdateVolume();
            if (self) self->RefreshBars();
        });
    }
    // Shows the current level before the first click, even without a button.
    RefreshBars();
}

void SoundButton::RefreshBars() {
    const int level = AudioManager::Volume();
    auto setAlpha = [](const engine::Ref<engine::UiGroup>& group, float alpha) {
        if (group) group->alpha = alpha;
    };
    // Dims every part first, so a level that drops from 3 to 0 leaves none lit.
    for (const auto* group : {&_bodyImage, &_image1, &_image2, &_image3}) setAlpha(*group, TRANSLUCENT);
    if (level >= 1) {
        setAlpha(_bodyImage, 1.0f);
        setAlpha(_image1, 1.0f);
    }
    if (level >= 2) setAlpha(_image2, 1.0f);
    if (level >= 3) setAlpha(_image3, 1.0f);
}

}  // namespace Ostrel
