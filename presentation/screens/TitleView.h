// TitleView: the title screen. Opening it resets the game; "A" hides the layout.
#pragma once

#include "engine/core/Ref.h"
#include "ui/views/BaseView.h"

namespace Ostrel {
class TitleViewCommonLayout;
}

namespace Ostrel::HyperCasualGame {

class TitleView : public BaseView {
public:
    engine::Ref<TitleViewCommonLayout> titleViewCommonLayout;  // set on the template

    void OnCreated() override;
    void OnStartOpen() override;
    // Views swap under the fade's full cover: the score appears and goes unseen.
    void OnEnabled() override;
    void OnUpdate() override;
};

}  // namespace Ostrel::HyperCasualGame
