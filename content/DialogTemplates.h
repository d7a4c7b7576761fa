// DialogTemplates: every dialog the game can open, registered by name for the catalogue's
// "ModalPrefab" label.
#pragma once

namespace content {

void RegisterDialogTemplates();

}  // namespace content
