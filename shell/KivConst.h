// KivConst: the framework's constants, the build's environment and the stored-key names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Ostrel {

class KivConst {
public:
    enum class Environment { Develop = 0, Staging = 1, Production = 2 };

    // HTTP status codes of the application's web API.
    enum class ApiStatus {
        OK = 200,
        BadRequest = 400,
        Unauthorized = 401,
        InternalServerError = 500,
        BadGateway = 502,
        ServiceUnavailable = 503,
    };

    // The message for the user about an API status: "400 Bad request.\n", "Reloading
    // app..." (401), "500 Internal Server Error.", "502 Bad gateway.\nRestarting server.",
    // and the maintenance message "メンテナンス中です。" for every other status, 200 included.
    static std::string ErrorMessage(ApiStatus status);

    // The member name, which prefixes stored keys: "Develop", "Staging", "Production".
    static std::string_view EnvironmentName(Environment environment);
    // The environment of that member name; nullopt for any other text.
    static std::optional<Environment> ParseEnvironment(std::string_view name);

    // The environment this build was made for: chosen when the build is configured, and
    // Production in the release configuration. What AppManager::Environment reports.
    static Environment BuildEnvironment();
    // Lets tests and tools act as another environment's build; nullopt goes back.
    static void OverrideBuildEnvironment(std::optional<Environment> environment);

    // The contact e-mail address of the app's maker, chosen when the build is configured.
    static std::string_view contactEmail();

    struct SaveKeys {
        // "{0}-AudioVolume" with the build environment's name, built on every read.
        static std::string AudioVolume();
    };
};

}  // namespace Ostrel
