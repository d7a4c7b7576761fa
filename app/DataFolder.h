// DataFolder: where a run keeps its progress, chosen and checked before the game starts.
//
// --data-dir, or the user's data directory; level validation and a replay play in
// a fresh private temporary folder, removed at the end, so that it never touches the
// player's stored progress; what is saved there need not reach the disk, and is written
// without syncs.
#pragma once

#include <filesystem>
#include <string>

#include "app/Options.h"

namespace app {

class DataFolder {
public:
    DataFolder() = default;
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    // Sets the run's data directory and checks that it can be written. Empty when it can;
    // otherwise the problem, in one line.
    std::string Prepare(const Options& options);

private:
    std::filesystem::path temporary_;
};

}  // namespace app
