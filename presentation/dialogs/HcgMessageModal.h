// HcgMessageModal: the game module's message dialog, the standard one without a title.
#pragma once

#include <string_view>

#include "ui/dialogs/KivMessageModal.h"

namespace Ostrel {

class HcgMessageModal : public KivMessageModal {
public:
    void Setup(std::string_view text, std::string_view acceptButtonText, Callback accepted,
               std::string_view denyButtonText, Callback denied) {
        KivMessageModal::Setup("", text, acceptButtonText, std::move(accepted), denyButtonText, std::move(denied));
    }
};

}  // namespace Ostrel
