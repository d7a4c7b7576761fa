#include "presentation/screens/TitleViewCommonLayout.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/TextLabel.h"
#include "presentation/dialogs/HcgAppInfoModal.h"
#include "shell/AudioManager.h"
#include "ui/buttons/IgnoreDoubleTapButton.h"
#include "ui/dialogs/ModalManager.h"

namespace Ostrel {

void TitleViewCommonLayout::OnCreated() {
    appInfoButton->onSingleTap = [] {
        // Runs from a button: a dialog that cannot be opened is said, not thrown into the
        // event system, and the title stays usable.
        try {
            ModalManager::Open<HcgAppInfoModal>();
        } catch (const ModalPickError& error) {
            engine::Log::Error(error.what());
        }
    };
    playButton->onSingleTap = [this] {
        if (onPlay) onPlay();
    };
    volumeButton->onSingleTap = [this] {
        AudioManager::UpdateVolume();
        UpdateVolumeSprite();
    };
    UpdateVolumeSprite();
}

void TitleViewCommonLayout::Setup(std::function<void()> play, std::string_view levelText) {
    onPlay = std::move(play);
    levelTextLabel->SetText(levelText);
}

void TitleViewCommonLayout::SetBestText(std::string_view bestText) {
    bestTextLabel->SetText(bestText);
    bestTextLabel->GetSceneObject().SetActive(!bestText.empty());
}

void TitleViewCommonLayout::UpdateVolumeSprite() {
    const int level = std::clamp(AudioManager::Volume(), 0, 3);
    if (static_cast<size_t>(level) >= volumeSprites.size()) return;
    if (auto* image = volumeButton->GetSceneObject().GetComponent<engine::Image>())
        image->SetSprite(volumeSprites[static_cast<size_t>(level)]);
}

}  // namespace Ostrel
