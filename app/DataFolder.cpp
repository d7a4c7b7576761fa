#include "app/DataFolder.h"

#include <unistd.h>

#include <cstdio>

#include "engine/storage/DataFolderCheck.h"
#include "engine/storage/StoragePaths.h"

namespace app {

DataFolder::~DataFolder() {
    if (temporary_.empty()) return;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(temporary_, ignored);
}

std::string DataFolder::Prepare(const Options& options) {
    // A replay starts from the progress it brings, in a folder of its own.
    const bool ownFolder = (options.levels || !options.replayPath.empty()) && options.dataDir.empty();
    if (ownFolder) {
        std::error_code error;
        const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
        std::string pattern = ((error ? std::filesystem::path("/tmp") : temp) / "phase-runner-data-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return "cannot make a temporary data folder for the level validation";
        temporary_ = pattern;
        // A replay's progress is its own: nobody looks for it there.
        if (options.levels) {
            std::fprintf(stderr,
                         "phase-runner: level validation keeps its progress in %s, removed at the end "
                         "(the stored progress is not touched)\n",
                         temporary_.c_str());
        }
        // Removed at the end: its saves need not reach the disk.
        engine::StoragePaths::SetDataDirectory(temporary_, engine::Durability::Unsynced);
    } else if (!options.dataDir.empty()) {
        engine::StoragePaths::SetDataDirectory(options.dataDir);
    }
    const std::filesystem::path folder = engine::StoragePaths::DataDirectory();
    if (folder.empty()) return engine::StoragePaths::Problem();
    return engine::CheckDataFolder(folder);
}

}  // namespace app
