// AssetRoots: defaults from the build, replaceable at start-up.
#include "engine/assets/AssetRoots.h"

namespace engine {
namespace {

std::vector<std::filesystem::path> Defaults() {
    std::vector<std::filesystem::path> roots;
#ifdef PR_GENERATED_ASSETS_DIR
    roots.emplace_back(PR_GENERATED_ASSETS_DIR);
#endif
#ifdef PR_ASSETS_DIR
    roots.emplace_back(PR_ASSETS_DIR);
#endif
    return roots;
}

std::vector<std::filesystem::path>& Roots() {
    static std::vector<std::filesystem::path> roots = Defaults();
    return roots;
}

}  // namespace

const std::vector<std::filesystem::path>& AssetRoots::Get() { return Roots(); }

void AssetRoots::Set(std::vector<std::filesystem::path> roots) {
    Roots() = roots.empty() ? Defaults() : std::move(roots);
}

std::optional<std::filesystem::path> AssetRoots::Find(const std::filesystem::path& relative) {
    std::error_code error;
    for (const auto& root : Roots()) {
        const auto candidate = root / relative;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

}  // namespace engine
