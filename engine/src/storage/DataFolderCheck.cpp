// DataFolderCheck: make the folder, then prove a write with a throw-away file.
#include "engine/storage/DataFolderCheck.h"

#include <unistd.h>

#include <fmt/format.h>

#include "engine/storage/AtomicFile.h"

namespace engine {

// Returns an empty string when the folder can be used, otherwise a message saying what failed.
std::string CheckDataFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return fmt::format("cannot make the data folder {}: {}", folder.string(), error.message());
    if (!std::filesystem::is_directory(folder, error))
        return fmt::format("the data folder {} is not a folder", folder.string());
    std::filesystem::path probe;
    std::string problem;
    // The probe gets a fresh unique name, so no existing file is overwritten. WriteUniqueFile
    // removes its own file when the write fails, which leaves only the successful probe to unlink.
    if (!WriteUniqueFile(folder / ".write-check", "-", "phase-runner", probe, &problem))
        return fmt::format("cannot write in the data folder {}: {}", folder.string(), problem);
    ::unlink(probe.c_str());
    return {};
}

}  // namespace engine
