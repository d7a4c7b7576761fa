// HcgLoadingModal: the game module's loading dialog; its template alone decides its look.
#pragma once

#include "ui/dialogs/BaseModal.h"

namespace Ostrel {

class HcgLoadingModal : public BaseModal {};

}  // namespace Ostrel
