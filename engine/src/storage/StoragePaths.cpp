// StoragePaths: SDL's app data folder and the XDG cache folder, or the directory the app
// was given.
#include "engine/storage/StoragePaths.h"

#include <SDL_filesystem.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

namespace engine {
namespace {

constexpr const char* AppFolder = "phase-runner";

// Empty means that no directory was given. The other functions read it on each call, so a change
// shows at the next question.
std::filesystem::path& Override() {
    static std::filesystem::path directory;
    return directory;
}

Durability& OverrideDurability() {
    static Durability durability = Durability::Synced;
    return durability;
}

// An empty variable counts as unset. With XDG_DATA_HOME=/d the result is /d/phase-runner; without
// it, HOME=/home/u gives /home/u/.local/share/phase-runner; with neither the path is empty.
std::filesystem::path FromEnvironment(const char* variable, const char* homeRelative) {
    if (const char* value = std::getenv(variable); value && *value) return std::filesystem::path(value) / AppFolder;
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / homeRelative / AppFolder;
    return {};
}

// The shared temporary directory is writable by every local user: a folder there is used
// only when this user made it, or owns it, and nobody else may enter it.
std::filesystem::path PrivateFallback(std::string& problem) {
    std::error_code error;
    std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    if (error) temp = "/tmp";
    const std::filesystem::path folder = temp / fmt::format("{}-{}", AppFolder, ::geteuid());
    // A folder that already exists, as after an earlier run, is no failure here, so the checks
    // below must pass for it too.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        problem = fmt::format("cannot make {}: {}", folder.string(), std::strerror(errno));
        return {};
    }
    struct stat status {};
    // lstat does not follow a symbolic link, so a link under this name fails the directory test
    // instead of passing for the folder it points to.
    if (::lstat(folder.c_str(), &status) != 0) {
        problem = fmt::format("cannot check {}: {}", folder.string(), std::strerror(errno));
        return {};
    }
    // The mask 077 picks the group and other bits: 0700 passes, while 0750 leaves 050 and is
    // refused.
    if (!S_ISDIR(status.st_mode) || status.st_uid != ::geteuid() || (status.st_mode & 077) != 0) {
        problem = fmt::format("{} is not a private folder of this user (a folder of mode 0700 that it owns)",
                              folder.string());
        return {};
    }
    return folder;
}

std::filesystem::path WithoutTrailingSeparator(const std::filesystem::path& path) {
    std::filesystem::path normal = path.lexically_normal();
    // A path ending in a separator has an empty filename: "a/b/" becomes "a/b" through its parent.
    return normal.has_filename() ? normal : normal.parent_path();
}

// SDL's folder for the app's own data, which it makes: a phone's app files folder; on the
// desktop the XDG data folder the game has always kept its data in. Empty where SDL finds no
// home or cannot make the folder.
std::filesystem::path PrefPath() {
#if defined(__EMSCRIPTEN__)
    // The page's lasting storage is mounted where the XDG rule puts the folder, not at SDL's.
    return {};
#else
    // SDL would take an empty XDG_DATA_HOME for a folder, where the XDG rule ignores it.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && !*xdg) return {};
    char* pref = SDL_GetPrefPath(nullptr, AppFolder);
    if (!pref) return {};
    std::filesystem::path folder = WithoutTrailingSeparator(pref);
    SDL_free(pref);
    return folder;
#endif
}

std::filesystem::path DefaultData(std::string& problem) {
    if (std::filesystem::path pref = PrefPath(); !pref.empty()) return pref;
    std::filesystem::path data = FromEnvironment("XDG_DATA_HOME", ".local/share");
    if (!data.empty()) return data;
    const std::filesystem::path fallback = PrivateFallback(problem);
    if (fallback.empty()) problem = "no home for the game's data: HOME and XDG_DATA_HOME are unset, and " + problem;
    return fallback;
}

bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    // The file system can answer only for folders that exist; before they are made, the normalized
    // texts are compared.
    if (std::filesystem::equivalent(a, b, error)) return true;
    return WithoutTrailingSeparator(a) == WithoutTrailingSeparator(b);
}

}  // namespace

void StoragePaths::SetDataDirectory(const std::filesystem::path& directory, Durability durability) {
    Override() = directory;
    // Clearing the directory also brings back Synced, whatever durability was passed.
    OverrideDurability() = directory.empty() ? Durability::Synced : durability;
}

Durability StoragePaths::DataDurability() { return OverrideDurability(); }

std::filesystem::path StoragePaths::DataDirectory() {
    if (!Override().empty()) return Override();
    std::string problem;
    return DefaultData(problem);
}

std::filesystem::path StoragePaths::CacheDirectory() {
    const std::filesystem::path data = DataDirectory();
    if (!Override().empty()) return data / "cache";
    const std::filesystem::path cache = FromEnvironment("XDG_CACHE_HOME", ".cache");
    // A cache that would share the data folder gets a subfolder: with both variables set to /d it
    // is /d/phase-runner/cache. Empty data stays empty, since appending would give a relative
    // "cache".
    if (cache.empty() || SameFolder(cache, data)) return data.empty() ? data : data / "cache";
    return cache;
}

// Works the default out again for its message alone; a given directory never reports one.
std::string StoragePaths::Problem() {
    if (!Override().empty()) return {};
    std::string problem;
    DefaultData(problem);
    return problem;
}

}  // namespace engine
