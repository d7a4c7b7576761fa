// BuildInfo: loaded once by name, kept for the life of the process.
#include "shell/BuildInfo.h"

#include <optional>

#include "engine/assets/Assets.h"

const BuildInfo* BuildInfo::Instance() {
    static std::optional<BuildInfo> loaded;
    if (!loaded) loaded = engine::Assets::LoadSettings<BuildInfo>(Path);
    return loaded ? &*loaded : nullptr;
}

const std::string& BuildInfo::BuildNumber() {
    static const std::string none;
    const BuildInfo* info = Instance();
    return info ? info->buildNumber : none;
}
