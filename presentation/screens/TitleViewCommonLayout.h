// TitleViewCommonLayout: the title screen's level and best-score lines and its play,
// volume and information buttons.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/uikit/Sprite.h"

namespace engine {
class TextLabel;
}

namespace Ostrel {

class IgnoreDoubleTapButton;

class TitleViewCommonLayout : public engine::Component {
public:
    // Set on the template.
    engine::Ref<IgnoreDoubleTapButton> appInfoButton;
    engine::Ref<IgnoreDoubleTapButton> playButton;
    engine::Ref<IgnoreDoubleTapButton> volumeButton;
    std::vector<engine::SpriteRef> volumeSprites;  // the pictures of levels 0 to 3
    engine::Ref<engine::TextLabel> levelTextLabel;
    engine::Ref<engine::TextLabel> bestTextLabel;

    void Setup(std::function<void()> onPlay, std::string_view levelText);
    // An empty text hides the line (no best yet).
    void SetBestText(std::string_view bestText);

    void OnCreated() override;

private:
    void UpdateVolumeSprite();

    std::function<void()> onPlay;
};

}  // namespace Ostrel
