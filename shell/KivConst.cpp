// KivConst: names of the environments and the values the build configures.
#include "shell/KivConst.h"

#include <array>

#include <fmt/format.h>

// Both come from the build (see the top-level CMakeLists.txt).
#ifndef PR_ENVIRONMENT
#define PR_ENVIRONMENT Production
#endif
#ifndef PR_CONTACT_EMAIL
#define PR_CONTACT_EMAIL ""
#endif

namespace Ostrel {
namespace {

// Indexed by the enum's values, so the order must match Environment, and a new member needs its
// name at the same position.
constexpr std::array<std::string_view, 3> Names = {"Develop", "Staging", "Production"};

// Empty until an override is set. As a function-local static it is built on first use, so static
// initializers elsewhere can already call it.
std::optional<KivConst::Environment>& Override() {
    static std::optional<KivConst::Environment> environment;
    return environment;
}

}  // namespace

std::string_view KivConst::EnvironmentName(Environment environment) {
    // at() throws std::out_of_range for a value cast from outside 0 to 2.
    return Names.at(static_cast<size_t>(environment));
}

std::optional<KivConst::Environment> KivConst::ParseEnvironment(std::string_view name) {
    for (size_t i = 0; i < Names.size(); ++i) {
        // The match is exact, so "develop" gives nullopt.
        if (Names[i] == name) return static_cast<Environment>(i);
    }
    return std::nullopt;
}

KivConst::Environment KivConst::BuildEnvironment() {
    if (Override()) return *Override();
    // The macro expands to a bare member name, so a configured value that Environment lacks fails
    // to compile.
    return Environment::PR_ENVIRONMENT;
}

void KivConst::OverrideBuildEnvironment(std::optional<Environment> environment) { Override() = environment; }

std::string_view KivConst::contactEmail() { return PR_CONTACT_EMAIL; }

std::string KivConst::ErrorMessage(ApiStatus status) {
    switch (status) {
        case ApiStatus::BadRequest: return "400 Bad request.\n";
        case ApiStatus::Unauthorized: return "Reloading app...";
        case ApiStatus::InternalServerError: return "500 Internal Server Error.";
        case ApiStatus::BadGateway: return "502 Bad gateway.\nRestarting server.";
        default: return "メンテナンス中です。";
    }
}

std::string KivConst::SaveKeys::AudioVolume() {
    // An override changes the key too: under Staging it is "Staging-AudioVolume".
    return fmt::format("{0}-AudioVolume", EnvironmentName(BuildEnvironment()));
}

}  // namespace Ostrel
