// StoragePaths: where the game keeps what outlives the process.
//
// By default the data in SDL's folder for the app (SDL_GetPrefPath: a phone's app files
// folder; on the desktop $XDG_DATA_HOME or ~/.local/share, with "phase-runner" below, where
// the game has always kept it) and the caches in $XDG_CACHE_HOME or ~/.cache, also with
// "phase-runner" below. The app's --data-dir
// replaces both: data in that directory, caches in its "cache" subdirectory. The cache
// directory is never the data directory (the image cache deletes what lies in its own).
// With neither HOME nor XDG_DATA_HOME set, the data lives in a folder of this user only
// under the temporary directory; when that folder is not private, there is no data
// directory and Problem() says why.
#pragma once

#include <filesystem>
#include <string>

#include "engine/storage/AtomicFile.h"

namespace engine {

class StoragePaths {
public:
    // Call before the first stored value is read; an empty path restores the default.
    // A directory removed when the run ends may be given as Unsynced: its stored values
    // are then written without syncs.
    static void SetDataDirectory(const std::filesystem::path& directory, Durability durability = Durability::Synced);
    // How the data directory's stored values are written; Synced for the default one.
    static Durability DataDurability();
    // Empty when there is no place for the game's data (see Problem).
    static std::filesystem::path DataDirectory();
    static std::filesystem::path CacheDirectory();
    // Why there is no data directory; empty when there is one.
    static std::string Problem();
};

}  // namespace engine
