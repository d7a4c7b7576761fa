// AssetRoots: defaults from the build, replaceable at start-up.
#include "engine/assets/AssetRoots.h"

#include "engine/platform/PackageFiles.h"

namespace engine {
namespace {

#ifdef PR_INSTALLED_ASSETS_FROM_PROGRAM
// The assets of an installed program: <prefix>/share/phase-runner beside <prefix>/bin.
std::filesystem::path InstalledRoot() {
    std::error_code error;
    // On Linux this link leads to the running program, so the result does not depend on the
    // working directory. The error_code overloads report failure without throwing.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const std::filesystem::path root =
        (program.parent_path() / PR_INSTALLED_ASSETS_FROM_PROGRAM).lexically_normal();
    // An empty path tells Defaults that there is no installed folder, and it goes on to the
    // build's directories.
    return std::filesystem::is_directory(root, error) ? root : std::filesystem::path{};
}
#endif

// The order matters because Find takes the first match: generated assets hide source assets of the
// same relative path.
std::vector<std::filesystem::path> Defaults() {
    std::vector<std::filesystem::path> roots;
#ifdef PR_INSTALLED_ASSETS_FROM_PROGRAM
    // Installed, the program reads only what was installed with it, never a build tree.
    if (std::filesystem::path installed = InstalledRoot(); !installed.empty()) {
        roots.push_back(std::move(installed));
        return roots;
    }
#endif
#ifdef PR_GENERATED_ASSETS_DIR
    roots.emplace_back(PR_GENERATED_ASSETS_DIR);
#endif
#ifdef PR_ASSETS_DIR
    roots.emplace_back(PR_ASSETS_DIR);
#endif
    return roots;
}

std::vector<std::filesystem::path>& Roots() {
    // Worked out at the first use, then kept until Set replaces it.
    static std::vector<std::filesystem::path> roots = Defaults();
    return roots;
}

}  // namespace

const std::vector<std::filesystem::path>& AssetRoots::Get() { return Roots(); }

void AssetRoots::Set(std::vector<std::filesystem::path> roots) {
    // An empty list brings the defaults back instead of leaving no roots.
    Roots() = roots.empty() ? Defaults() : std::move(roots);
}

// Returns the path under the earliest root that has the file, or nullopt when none has.
std::optional<std::filesystem::path> AssetRoots::Find(const std::filesystem::path& relative) {
    for (const auto& root : Roots()) {
        auto candidate = root / relative;
        if (PackageFiles::Exists(candidate)) return candidate;
    }
    return std::nullopt;
}

}  // namespace engine
