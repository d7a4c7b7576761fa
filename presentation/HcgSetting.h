// HcgSetting: the game module's settings asset "HcgSetting": the pages its information
// dialog opens in the system browser.
#pragma once

#include <string>
#include <tuple>

#include "engine/storage/JsonRecord.h"

namespace Ostrel {

class HcgSetting {
public:
    static constexpr const char* Path = "HcgSetting";

    std::string termsOfUseUrl;
    std::string privacyPolicyUrl;

    static constexpr auto JsonFields() {
        return std::tuple{engine::JsonField{"termsOfUseUrl", &HcgSetting::termsOfUseUrl},
                          engine::JsonField{"privacyPolicyUrl", &HcgSetting::privacyPolicyUrl}};
    }

    // Loaded on the first read and kept; empty links (and one error line) when missing.
    static const HcgSetting& Get();
};

}  // namespace Ostrel
