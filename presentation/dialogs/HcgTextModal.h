// HcgTextModal: the game module's text dialog, opened by its own template.
#pragma once

#include "ui/dialogs/KivTextModal.h"

namespace Ostrel {

class HcgTextModal : public KivTextModal {};

}  // namespace Ostrel
