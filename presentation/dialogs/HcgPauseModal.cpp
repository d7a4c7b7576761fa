/*
 * Wires the three buttons of the pause dialog: volume is handled here, while resume and
 * back-to-title run the callbacks given to Setup.
 */
#include "presentation/dialogs/HcgPauseModal.h"

#include "engine/uikit/Button.h"
#include "presentation/display/VolumePicture.h"
#include "shell/AudioManager.h"

namespace Ostrel {

void HcgPauseModal::OnCreated() {
    volumeButton->onClick.AddListener([this] {
        // Changes the level first, because ShowVolumeLevel reads it back from AudioManager.
        AudioManager::UpdateVolume();
        ShowVolumeLevel(*volumeButton, volumeSprites);
    });
    ShowVolumeLevel(*volumeButton, volumeSprites);
}

// Adds listeners and replaces none, so call it once for each dialog; an empty callback leaves its
// button without effect.
void HcgPauseModal::Setup(Callback onResume, Callback onBackToTitle) {
    // Each once: the dialog is on its way out after either.
    resumeButton->onClick.AddListener([this, onResume = std::move(onResume)] {
        if (IsActive && onResume) onResume();
    });
    backToTitleButton->onClick.AddListener([this, onBackToTitle = std::move(onBackToTitle)] {
        if (IsActive && onBackToTitle) onBackToTitle();
    });
}

}  // namespace Ostrel
