// AppSetting: the JSON form of the asset and its resolution into templates.
#include "shell/AppSetting.h"

#include <optional>

#include <fmt/format.h>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace Ostrel {
namespace {

// The asset as stored: names where the loaded asset holds values.
struct StoredAppSetting {
    std::string environment = "Develop";
    bool multiTouchEnabled = false;
    // Template names, not templates: ViewPrefabs looks them up when called, so they need not be
    // registered yet when the asset is loaded.
    std::vector<std::string> viewPrefabs;
    std::string termsOfService;
    std::string privacy;
    std::string license;
    std::string faq;

    static constexpr auto JsonFields() {
        using S = StoredAppSetting;
        return std::tuple{engine::JsonField{"environment", &S::environment},
                          engine::JsonField{"multiTouchEnabled", &S::multiTouchEnabled},
                          engine::JsonField{"viewPrefabs", &S::viewPrefabs},
                          engine::JsonField{"termsOfService", &S::termsOfService},
                          engine::JsonField{"privacy", &S::privacy},
                          engine::JsonField{"license", &S::license},
                          engine::JsonField{"faq", &S::faq}};
    }
};

// Empty only when the stored asset cannot be had. An unknown environment or an empty view list is
// logged, and the other values are still delivered.
std::optional<AppSetting> Load() {
    const auto stored = engine::Assets::LoadSettings<StoredAppSetting>(AppSetting::Path);
    if (!stored) return std::nullopt;
    AppSetting setting;
    // When the name is not recognised, the environment keeps the default of a fresh AppSetting.
    if (const auto environment = KivConst::ParseEnvironment(stored->environment)) {
        setting.environment = *environment;
    } else {
        engine::Log::Error(fmt::format("assets: settings asset {}: unknown environment \"{}\"", AppSetting::Path,
                                       stored->environment));
    }
    if (stored->viewPrefabs.empty()) {
        engine::Log::Error(fmt::format("assets: settings asset {} (settings/{}.json) lists no views under "
                                       "\"viewPrefabs\": no screen can open",
                                       AppSetting::Path, AppSetting::Path));
    }
    setting.multiTouchEnabled = stored->multiTouchEnabled;
    setting.viewPrefabs = stored->viewPrefabs;
    setting.termsOfService = stored->termsOfService;
    setting.privacy = stored->privacy;
    setting.license = stored->license;
    setting.faq = stored->faq;
    return setting;
}

}  // namespace

// A failed load is not remembered: `loaded` stays empty and the next call tries again. After a
// success the same object is returned until the program ends. The assignment lies outside the
// static's one-time initialisation, so first calls must not run at the same time.
const AppSetting* AppSetting::Instance() {
    static std::optional<AppSetting> loaded;
    if (!loaded) loaded = Load();
    return loaded ? &*loaded : nullptr;
}

// Never null, unlike Instance(). The accessors below read through this, so they give defaults
// until a load succeeds and the stored values from then on.
const AppSetting& AppSetting::InstanceOrDefaults() {
    static const AppSetting defaults;
    const AppSetting* setting = Instance();
    return setting ? *setting : defaults;
}

KivConst::Environment AppSetting::Environment() { return InstanceOrDefaults().environment; }
bool AppSetting::MultiTouchEnabled() { return InstanceOrDefaults().multiTouchEnabled; }
// Looks the names up anew on each call and keeps their order. An unregistered name is logged and
// left out: of A, B and C with B unknown, the result is A and C, so its positions need not match
// those in the asset.
std::vector<engine::ObjectTemplate> AppSetting::ViewPrefabs() {
    std::vector<engine::ObjectTemplate> views;
    for (const std::string& name : InstanceOrDefaults().viewPrefabs) {
        engine::ObjectTemplate view = engine::TemplateRegistry::Find(name);
        if (!view) {
            engine::Log::Error(fmt::format("AppSetting: the view template \"{}\" is not registered", name));
            continue;
        }
        views.push_back(std::move(view));
    }
    return views;
}
// This and the three below return references into static objects, which stay valid after the call.
const std::string& AppSetting::TermsOfService() { return InstanceOrDefaults().termsOfService; }
const std::string& AppSetting::Privacy() { return InstanceOrDefaults().privacy; }
const std::string& AppSetting::License() { return InstanceOrDefaults().license; }
const std::string& AppSetting::Faq() { return InstanceOrDefaults().faq; }

}  // namespace Ostrel
