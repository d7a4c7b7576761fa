/*
 * Keeps one loaded settings object for all callers; after a load that yields nothing, the next
 * call tries again.
 */
#include "presentation/HcgSetting.h"

#include <optional>

#include "engine/assets/Assets.h"

namespace Ostrel {

const HcgSetting& HcgSetting::Get() {
    static std::optional<HcgSetting> loaded;
    if (!loaded) loaded = engine::Assets::LoadSettings<HcgSetting>(Path);
    static const HcgSetting none;
    return loaded ? *loaded : none;
}

}  // namespace Ostrel
