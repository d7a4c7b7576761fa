// AppSetting: the settings asset "AppSetting", packed with the application.
//
// Stored as assets/settings/AppSetting.json: the environment by member name, the
// multi-touch flag, the registered screens as names of templates registered in code
// (TemplateRegistry) and the four texts. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/TemplateRegistry.h"
#include "shell/KivConst.h"

namespace Ostrel {

class AppSetting {
public:
    static constexpr const char* Path = "AppSetting";

    KivConst::Environment environment = KivConst::Environment::Develop;
    bool multiTouchEnabled = false;
    std::vector<std::string> viewPrefabs;  // names of the view templates; the first is the initial screen
    std::string termsOfService;
    std::string privacy;
    std::string license;
    std::string faq;

    // The loaded asset; loaded on the first read and on every read while not found
    // (each failed load logs one error line).
    static const AppSetting* Instance();

    // The fields of Instance(); a missing asset reads as the defaults above.
    static KivConst::Environment Environment();
    static bool MultiTouchEnabled();
    // The registered view templates, looked up by name on each read; a name that no
    // template is registered under is left out with one error line.
    static std::vector<engine::ObjectTemplate> ViewPrefabs();
    static const std::string& TermsOfService();
    static const std::string& Privacy();
    static const std::string& License();
    static const std::string& Faq();

private:
    static const AppSetting& InstanceOrDefaults();
};

}  // namespace Ostrel
