// StoragePaths: where the game keeps what outlives the process.
//
// By default the user's data and cache directories ($XDG_DATA_HOME or ~/.local/share,
// $XDG_CACHE_HOME or ~/.cache, each with "phase-runner" below). The app's --data-dir
// replaces both: data in that directory, caches in its "cache" subdirectory.
#pragma once

#include <filesystem>

namespace engine {

class StoragePaths {
public:
    // Call before the first stored value is read; an empty path restores the default.
    static void SetDataDirectory(const std::filesystem::path& directory);
    static std::filesystem::path DataDirectory();
    static std::filesystem::path CacheDirectory();
};

}  // namespace engine
