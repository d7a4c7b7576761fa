/*
 * Setup fills the labels the template has set; the close button acts on the top of the manager's
 * open list, whichever dialog that is, while the background closes this very instance.
 */
#include "ui/dialogs/KivTextModal.h"

#include "ui/dialogs/ModalManager.h"

namespace Ostrel {

void KivTextModal::OnCreated() {
    if (closeButton) closeButton->onClick.AddListener([] { ModalManager::CloseAll(); });
    if (background) background->onClick.AddListener([this] { Close(); });
}

void KivTextModal::Setup(std::string_view title, std::string_view text, std::string_view closeButtonText) {
    if (titleLabel) titleLabel->SetText(title);
    if (textLabel) textLabel->SetText(text);
    if (closeButtonLabel) closeButtonLabel->SetText(closeButtonText);
}

}  // namespace Ostrel
