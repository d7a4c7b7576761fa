// StoragePaths: the XDG base directories, or the directory the app was given.
#include "engine/storage/StoragePaths.h"

#include <cstdlib>

namespace engine {
namespace {

constexpr const char* AppFolder = "phase-runner";

std::filesystem::path& Override() {
    static std::filesystem::path directory;
    return directory;
}

std::filesystem::path UserDirectory(const char* variable, const char* homeRelative) {
    if (const char* value = std::getenv(variable); value && *value) return std::filesystem::path(value) / AppFolder;
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / homeRelative / AppFolder;
    return std::filesystem::temp_directory_path() / AppFolder;
}

}  // namespace

void StoragePaths::SetDataDirectory(const std::filesystem::path& directory) { Override() = directory; }

std::filesystem::path StoragePaths::DataDirectory() {
    if (!Override().empty()) return Override();
    return UserDirectory("XDG_DATA_HOME", ".local/share");
}

std::filesystem::path StoragePaths::CacheDirectory() {
    if (!Override().empty()) return Override() / "cache";
    return UserDirectory("XDG_CACHE_HOME", ".cache");
}

}  // namespace engine
