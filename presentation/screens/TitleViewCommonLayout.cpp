#include "presentation/screens/TitleViewCommonLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/uikit/TextLabel.h"
#include "presentation/dialogs/HcgAppInfoModal.h"
#include "presentation/display/VolumePicture.h"
#include "shell/AudioManager.h"
#include "ui/buttons/IgnoreDoubleTapButton.h"
#include "ui/dialogs/ModalManager.h"

namespace Ostrel {

void TitleViewCommonLayout::OnCreated() {
    // A dialog that cannot be picked throws to the fault boundary of the click: said
    // there, the run marked failed, and the title stays usable.
    appInfoButton->onSingleTap = [] { ModalManager::Open<HcgAppInfoModal>(); };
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

void TitleViewCommonLayout::UpdateVolumeSprite() { ShowVolumeLevel(*volumeButton, volumeSprites); }

}  // namespace Ostrel
