// AssetRoots: the directories the game's files are read from, searched in order.
//
// By default the build tree's generated assets (the BuildInfo settings asset) and then
// the source tree's assets/ folder; an installed program (one with <prefix>/share/
// phase-runner beside its <prefix>/bin) only what was installed with it.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

class AssetRoots {
public:
    static const std::vector<std::filesystem::path>& Get();
    // An empty list restores the default.
    static void Set(std::vector<std::filesystem::path> roots);
    // The first `relative` file under the roots that the package has (PackageFiles.h).
    static std::optional<std::filesystem::path> Find(const std::filesystem::path& relative);
};

}  // namespace engine
