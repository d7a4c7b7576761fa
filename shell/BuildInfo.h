// BuildInfo: the settings asset "BuildInfo", whose build number the build writes.
#pragma once

#include <string>
#include <tuple>

#include "engine/storage/JsonRecord.h"

class BuildInfo {
public:
    static constexpr const char* Path = "BuildInfo";

    std::string buildNumber;

    // The loaded asset; loaded on the first read and on every read while not found.
    static const BuildInfo* Instance();
    // The asset's build number; empty when the asset is missing.
    static const std::string& BuildNumber();

    static constexpr auto JsonFields() { return std::tuple{engine::JsonField{"buildNumber", &BuildInfo::buildNumber}}; }
};
