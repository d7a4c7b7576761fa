// SoundButton: the framework's volume button, showing the level as lit bars.
//
// Each click steps AudioManager's level; the body and the first bar light from level 1,
// the second bar from 2, the third at 3. Unlit parts stay at TRANSLUCENT opacity.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/UiGroup.h"

namespace Ostrel {

class SoundButton : public engine::Component {
public:
    static constexpr float TRANSLUCENT = 0.4f;  // opacity of an unlit part

    engine::Ref<engine::UiGroup> _bodyImage;  // set on the scene object
    engine::Ref<engine::UiGroup> _image1;
    engine::Ref<engine::UiGroup> _image2;
    engine::Ref<engine::UiGroup> _image3;

    void OnFirstActivated() override;

private:
    void RefreshBars();

    engine::Ref<engine::Button> _self;  // its own button, taken on first activation
};

}  // namespace Ostrel
