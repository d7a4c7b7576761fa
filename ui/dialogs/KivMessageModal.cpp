/*
 * Both buttons are wired once, at creation, and look up the stored callbacks only when clicked, so
 * Setup may fill or replace them later. A click starts the close first, so a callback that opens
 * another dialog does so with this one already closing.
 */
#include "ui/dialogs/KivMessageModal.h"

#include "ui/dialogs/BlankText.h"
#include "ui/dialogs/ModalManager.h"

namespace Ostrel {

void KivMessageModal::OnCreated() {
    if (acceptButton) {
        acceptButton->onClick.AddListener([this] {
            ModalManager::Close(this);
            if (onAccepted) onAccepted();
        });
    }
    if (denyButton) {
        denyButton->onClick.AddListener([this] {
            ModalManager::Close(this);
            if (onDenied) onDenied();
        });
    }
}

void KivMessageModal::Setup(std::string_view title, std::string_view text, std::string_view acceptButtonText,
                            Callback accepted, std::string_view denyButtonText, Callback denied) {
    if (titleLabel) titleLabel->SetText(title);
    if (textLabel) textLabel->SetText(text);
    if (acceptButtonLabel) acceptButtonLabel->SetText(acceptButtonText);
    onAccepted = std::move(accepted);
    // Set both ways, so a later Setup with a caption brings a hidden button back.
    if (denyButton) denyButton->GetSceneObject().SetActive(!IsBlankText(denyButtonText));
    if (denyButtonLabel) denyButtonLabel->SetText(denyButtonText);
    onDenied = std::move(denied);
}

}  // namespace Ostrel
