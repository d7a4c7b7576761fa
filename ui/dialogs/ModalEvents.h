// ModalEvents: what the dialogs tell the rest of the game, published on the engine's event hub.
#pragma once

namespace Ostrel {

class BaseModal;

// A dialog finished opening: it is active and takes input.
struct ModalOpened {
    BaseModal& modal;
};

}  // namespace Ostrel
