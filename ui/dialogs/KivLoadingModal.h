// KivLoadingModal: a dialog with no behaviour of its own; its template shows a loading
// indicator for as long as it is open.
#pragma once

#include "ui/dialogs/BaseModal.h"

namespace Ostrel {

class KivLoadingModal : public BaseModal {};

}  // namespace Ostrel
