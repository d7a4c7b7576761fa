// The packed settings assets, the build's environment and the keys built from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetRoots.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "shell/AppSetting.h"
#include "shell/BuildInfo.h"
#include "shell/KivConst.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace Ostrel {
namespace {

using testing_support::LogCapture;

// Pins the numbers behind the environment and status enumerations, then follows the environment
// into the names and save keys built from it. The build environment can be overridden for the
// process, so the test that does so also lifts the override. The asset tests read the packed
// settings through static accessors: once loaded, the settings ignore a change of asset roots,
// while view templates are searched in the registry when ViewPrefabs is called. Captured log
// errors tell a complete lookup from one with missing templates.
TEST(KivConstTest, EnumerationValuesAreTheWireValues) {
    EXPECT_EQ(static_cast<int>(KivConst::Environment::Develop), 0);
    EXPECT_EQ(static_cast<int>(KivConst::Environment::Staging), 1);
    EXPECT_EQ(static_cast<int>(KivConst::Environment::Production), 2);
    EXPECT_EQ(static_cast<int>(KivConst::ApiStatus::OK), 200);
    EXPECT_EQ(static_cast<int>(KivConst::ApiStatus::BadRequest), 400);
    EXPECT_EQ(static_cast<int>(KivConst::ApiStatus::Unauthorized), 401);
    EXPECT_EQ(static_cast<int>(KivConst::ApiStatus::InternalServerError), 500);
    EXPECT_EQ(static_cast<int>(KivConst::ApiStatus::BadGateway), 502);
    EXPECT_EQ(static_cast<int>(KivConst::ApiStatus::ServiceUnavailable), 503);
}

TEST(KivConstTest, AudioVolumeKeyCarriesTheEnvironmentName) {
    const struct {
        KivConst::Environment environment;
        const char* key;
    } cases[] = {
        {KivConst::Environment::Develop, "Develop-AudioVolume"},
        {KivConst::Environment::Staging, "Staging-AudioVolume"},
        {KivConst::Environment::Production, "Production-AudioVolume"},
    };
    for (const auto& c : cases) {
        KivConst::OverrideBuildEnvironment(c.environment);
        EXPECT_EQ(KivConst::SaveKeys::AudioVolume(), c.key);
        // The second read must give the same key as the first, so building the key leaves nothing
        // behind that changes it.
        EXPECT_EQ(KivConst::SaveKeys::AudioVolume(), c.key);
        // Name and parser must be inverses: Staging becomes its name and comes back as Staging.
        EXPECT_EQ(KivConst::ParseEnvironment(KivConst::EnvironmentName(c.environment)), c.environment);
    }
    // Lifts the override, which would otherwise outlast this test.
    KivConst::OverrideBuildEnvironment(std::nullopt);
    // Parsing is case-sensitive: the lower-case spelling gives no environment.
    EXPECT_FALSE(KivConst::ParseEnvironment("production"));
}

TEST(KivConstTest, ReleaseBuildIsProductionAndHasAContactAddress) {
#ifdef NDEBUG
    EXPECT_EQ(KivConst::BuildEnvironment(), KivConst::Environment::Production);
#endif
    EXPECT_NE(KivConst::contactEmail().find('@'), std::string_view::npos);
}

TEST(SettingsAssetsTest, PackedAppSettingLoadsOnceAndResolvesViewsByName) {
    engine::Engine engine;
    LogCapture log;
    // Fatal on null, because the instance is dereferenced further down.
    ASSERT_NE(AppSetting::Instance(), nullptr);
    EXPECT_EQ(AppSetting::Environment(), KivConst::Environment::Production);
    EXPECT_FALSE(AppSetting::MultiTouchEnabled());
    {
        // Another asset appearing later is never read: the first load stays.
        testing_support::TempDirectory other;
        std::filesystem::create_directories(other.Path() / "settings");
        std::ofstream(other.Path() / "settings" / "AppSetting.json")
            << R"({"environment":"Develop","multiTouchEnabled":true,"viewPrefabs":[]})";
        engine::AssetRoots::Set({other.Path()});
        EXPECT_EQ(AppSetting::Environment(), KivConst::Environment::Production);
        EXPECT_FALSE(AppSetting::MultiTouchEnabled());
        EXPECT_FALSE(AppSetting::Instance()->viewPrefabs.empty());
        // The temporary root is dropped before its directory object goes out of scope.
        engine::AssetRoots::Set({});
    }
    EXPECT_FALSE(AppSetting::TermsOfService().empty());
    EXPECT_FALSE(AppSetting::Privacy().empty());
    EXPECT_FALSE(AppSetting::License().empty());
    EXPECT_FALSE(AppSetting::Faq().empty());
    EXPECT_TRUE(log.errors.empty());

    // Views are looked up when read, so content may register them after the first load.
    const auto names = AppSetting::Instance()->viewPrefabs;
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        // The factory captures the name by value, so it keeps its own copy while it sits in the
        // registry.
        engine::TemplateRegistry::Register(engine::ObjectTemplate(name, [name](engine::Transform* parent) -> engine::SceneObject& {
            return engine::Engine::Current().GetScene().CreateObject(name, parent);
        }));
    }
    LogCapture resolved;
    const auto views = AppSetting::ViewPrefabs();
    ASSERT_EQ(views.size(), names.size());
    EXPECT_EQ(views[0].Name(), names[0]);
    EXPECT_TRUE(resolved.errors.empty());
    // With the templates gone again, the next ViewPrefabs call has to miss each name, which shows
    // that the earlier result was not cached.
    for (const std::string& name : names) engine::TemplateRegistry::Unregister(name);

    LogCapture missing;
    EXPECT_TRUE(AppSetting::ViewPrefabs().empty());
    // A missing template is skipped with one error of its own, in list order, and does not end the
    // lookup.
    EXPECT_EQ(missing.errors.size(), names.size());
    EXPECT_EQ(missing.errors[0], "AppSetting: the view template \"" + names[0] + "\" is not registered");
}

TEST(SettingsAssetsTest, BuildInfoCarriesTheBuildNumberOfTheBuild) {
    ASSERT_NE(BuildInfo::Instance(), nullptr);
    EXPECT_FALSE(BuildInfo::BuildNumber().empty());
    // Comparing addresses shows that the accessor returns the instance's own field and not a copy.
    EXPECT_EQ(&BuildInfo::BuildNumber(), &BuildInfo::Instance()->buildNumber);
}

}  // namespace
}  // namespace Ostrel
