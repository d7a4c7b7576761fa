// Start-up from the application root object, and the platform queries it answers.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/UiGroup.h"
#include "engine/uikit/UiRect.h"
#include "shell/AppSetting.h"
#include "shell/KivAasReference.h"
#include "support/FramePump.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"
#include "ui/AppManager.h"
#include "ui/dialogs/BaseModal.h"
#include "ui/dialogs/ModalManager.h"
#include "ui/views/BaseView.h"
#include "ui/views/ViewManager.h"
#include "ui/views/ViewTransition.h"

namespace Ostrel {

// Outside the anonymous namespace, so that pick messages name them plainly.
class StartupDialog : public BaseModal {};

namespace {

// What the title view saw when the view stack opened it.
struct Opening {
    bool seen = false;
    // Whether the SE clip list had a value at that moment; an empty list would count as loaded
    // too.
    bool seLoaded = false;
    bool dialogsReady = false;  // the dialog manager already knew its templates
};

// Takes its snapshot inside Initialize, because the state at that moment is gone once start-up
// moves on. The template must set the pointer before Initialize runs, since it is used without a
// check.
class StartupTitleView : public BaseView {
public:
    Opening* opening = nullptr;
    void Initialize() override {
        opening->seen = true;
        opening->seLoaded = KivAasReference::SeAudioClip().has_value();
        try {
            // Opening a dialog serves as the probe: the manager throws ModalPickError while it has
            // no template for the type, and the catch turns that into false.
            ModalManager::Open<StartupDialog>();
            opening->dialogsReady = true;
        } catch (const ModalPickError&) {
            opening->dialogsReady = false;
        }
    }
};

// A catalogue in which the "BGM" lookup fails; it notes the order of the lookups.
class CatalogueWithoutBgm : public engine::AssetCatalogue {
public:
    using AssetCatalogue::AssetCatalogue;
    std::shared_ptr<engine::AsyncOperation<engine::AssetLookup>> LocateAssets(
        std::string_view label, std::string_view type) override {
        // Noted before the label is examined, so the failing BGM lookup appears in the order as
        // well.
        lookups.emplace_back(label);
        if (label != KivAasReference::BgmLabel) return AssetCatalogue::LocateAssets(label, type);
        auto failed = std::make_shared<engine::AsyncOperation<engine::AssetLookup>>();
        // Completed with an empty result before it is returned, so whoever waits on it finds it
        // already finished and needs no worker thread.
        failed->Complete({});
        return failed;
    }
    std::vector<std::string> lookups;
};

class AppManagerStartupTest : public ::testing::Test {
protected:
    // Everything the start-up will ask for is prepared here, before any test calls LoadScene: the
    // sound file, the manifest, the two templates and the catalogue.
    AppManagerStartupTest() {
        const std::int16_t samples[] = {0, 400, -400, 0};
        const auto wav = engine::EncodeWav(8000, 1, samples);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before anything reads it. The manifest below is written the same way.
        std::ofstream(dir / "tap.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
        // One row for each label that start-up looks up. The BGM row is valid, yet its lookup does
        // not reach it, because the catalogue above answers that label itself. Both sound rows
        // share one file.
        std::ofstream(dir / "catalogue.txt")
            << "bgm_title      AudioClip BGM         tap.wav\n"
               "se_tap         AudioClip SE          tap.wav\n"
               "StartupDialog  Template  ModalPrefab template:StartupDialog\n";
        engine::TemplateRegistry::Register(engine::ObjectTemplate(
            "StartupDialog", [this](engine::Transform* parent) -> engine::SceneObject& {
                engine::SceneObject& root = scene.CreateObject("StartupDialog", parent);
                root.AddComponent<engine::UiRect>().Stretch();
                root.AddComponent<StartupDialog>();
                return root;
            }));
        // The project's settings asset registers "TitleView" first.
        engine::TemplateRegistry::Register(
            engine::ObjectTemplate("TitleView", [this](engine::Transform* parent) -> engine::SceneObject& {
                engine::SceneObject& root = scene.CreateObject("TitleView", parent);
                root.AddComponent<engine::UiRect>().Stretch();
                // Set in the same statement that adds the component, so the pointer is in place
                // when the view stack later calls Initialize.
                root.AddComponent<StartupTitleView>().opening = &opening;
                return root;
            }));

        auto owned = std::make_unique<CatalogueWithoutBgm>(engine);
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and
        // cannot be used in a constructor.
        EXPECT_TRUE(owned->LoadManifest(dir / "catalogue.txt"));
        // The raw pointer is taken before ownership moves to Assets; afterwards the unique_ptr is
        // empty, and the tests read the lookups through this pointer.
        catalogue = owned.get();
        engine::Assets::SetCatalogue(std::move(owned));
    }

    // The first scene as the editor lays it out: the root object, the UI canvas with
    // the view stack, and the dialog layer above it.
    void LoadScene() {
        // Build holds back activation until the whole tree exists. The root object can therefore
        // come first, although the view stack and dialog manager it starts are added after it, and
        // the references set below are filled in before their components wake.
        scene.Build([&] {
            scene.CreateObject("AppManager").AddComponent<AppManager>();
            engine::SceneObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<engine::Canvas>();
            engine::SceneObject& wrapper = scene.CreateObject("MainWrapper", &canvas.GetTransform());
            wrapper.AddComponent<engine::UiRect>().Stretch();
            engine::SceneObject& fade = scene.CreateObject("FadeImage", &canvas.GetTransform());
            fade.AddComponent<engine::UiRect>().Stretch();
            fade.AddComponent<engine::Image>();
            auto& overlay = fade.AddComponent<engine::UiGroup>();
            canvas.AddComponent<ViewTransition>().fadeImage = overlay;
            canvas.AddComponent<ViewManager>().mainWrapper = *wrapper.GetComponent<engine::UiRect>();
            engine::SceneObject& modals = scene.CreateObject("Modals", &canvas.GetTransform());
            modals.AddComponent<engine::UiRect>().Stretch();
            modals.AddComponent<ModalManager>();
        });
    }

    // The settings asset also lists "MainView", which no template here answers to.
    testing_support::LogCapture logs;
    // Declared before the engine and so destroyed after it: the files stay in place for as long as
    // the engine may load them.
    testing_support::TempDirectory dir;
    engine::Engine engine;
    // Must follow the engine, because its initializer calls into it; the template lambdas use this
    // reference through the fixture.
    engine::Scene& scene = engine.GetScene();
    // Borrowed: Assets owns the catalogue once the constructor has handed it over.
    CatalogueWithoutBgm* catalogue = nullptr;
    Opening opening;
};

// Follows the whole start-up in order: dialog templates, BGM, SE, then the first view, then the
// dialog manager. The failed BGM lookup must not stop the chain.
TEST_F(AppManagerStartupTest, CompletesWithoutBgmOpeningTheFirstViewAfterSeAndDialogsAfterIt) {
    LoadScene();
    // No frame has been stepped yet, so this list holds just what building the scene set off.
    EXPECT_EQ(catalogue->lookups, (std::vector<std::string>{"ModalPrefab"}))
        << "the first lookup starts at once";
    EXPECT_EQ(ViewManager::CurrentView(), nullptr) << "no screen before the labels are in";

    // Pumps until the title view's Initialize has run. The values in the opening record date from
    // inside that call, while the direct queries below see the state after the pump.
    ASSERT_TRUE(testing_support::PumpUntil(engine, [&] { return opening.seen; }));
    EXPECT_EQ(catalogue->lookups, (std::vector<std::string>{"ModalPrefab", "BGM", "SE"}));
    EXPECT_TRUE(opening.seLoaded);
    EXPECT_FALSE(opening.dialogsReady);
    EXPECT_TRUE(KivAasReference::IsReady());
    // A failed lookup leaves a value that is an empty list, not a missing value, so "loaded
    // without music" can be told from "not loaded yet". The SE list has one clip, from the se_tap
    // row.
    ASSERT_TRUE(KivAasReference::BgmAudioClip().has_value());
    EXPECT_TRUE(KivAasReference::BgmAudioClip()->empty());
    EXPECT_EQ(KivAasReference::SeAudioClip()->size(), 1u);

    EXPECT_NE(ViewManager::CurrentView(), nullptr);
    // The same call that threw inside Initialize now succeeds, which shows that the dialog manager
    // was set up after the first view was opened.
    EXPECT_NE(ModalManager::Open<StartupDialog>(), nullptr);
}

TEST_F(AppManagerStartupTest, KeepsTheScreenAwakeAndTakesMultiTouchFromTheSettings) {
    // Starts from the opposite of the setting, so the comparison below can hold only if start-up
    // wrote the value. No frames are pumped: both values must be in place once the scene is built.
    engine::DeviceInfo::Current().multiTouchEnabled = !AppSetting::MultiTouchEnabled();
    LoadScene();
    EXPECT_EQ(engine::DeviceInfo::Current().sleepTimeout, engine::DeviceInfo::NeverSleep);
    EXPECT_EQ(engine::DeviceInfo::Current().multiTouchEnabled, AppSetting::MultiTouchEnabled());
}

TEST_F(AppManagerStartupTest, DestroyingTheRootWhileLoadingEndsTheStartUp) {
    LoadScene();
    // At this point the first lookup has begun and no view is open. The frames that follow give
    // the remaining steps time to run, which they must not do once their root is gone.
    scene.Destroy(AppManager::Instance()->GetSceneObject());
    testing_support::PumpFrames(engine, 60);
    EXPECT_FALSE(opening.seen);
    EXPECT_FALSE(KivAasReference::IsReady());
}

// One screen and the answers expected for it. The iPhoneX answer needs both platform and shape:
// 1080 x 2400 gives true on iOS and false on Android, and 1000 x 2000 on iOS gives false.
struct ScreenCase {
    const char* name;
    engine::DevicePlatform platform;
    int width, height;
    bool iPhoneX, tablet, longPortrait;
    const char* osName;
    // GoogleTest finds this by argument lookup and prints the case's name in messages instead of
    // the struct's raw bytes.
    friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }
};

class AppManagerQueryTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(AppManagerQueryTest, ScreenShapeAndPlatform) {
    const ScreenCase& c = GetParam();
    engine::Engine engine;
    // A reference to the shared device record, so the assignments below are what the static
    // queries read. No AppManager object is created for them.
    engine::DeviceInfo& info = engine::DeviceInfo::Current();
    info.platform = c.platform;
    info.screenWidth = c.width;
    info.screenHeight = c.height;
    EXPECT_EQ(AppManager::IsIPhoneX(), c.iPhoneX);
    // The tablet limit is strict: 2048 / 1536 is about 1.33 and counts as a tablet, while 1500 /
    // 1000, exactly 1.5, does not.
    EXPECT_EQ(AppManager::IsTablet(), c.tablet);
    EXPECT_EQ(AppManager::IsLongPortrait(), c.longPortrait);
    // The desktop row expects "android" as well, so the name tells iOS from everything else in the
    // table.
    EXPECT_EQ(AppManager::OsName(), c.osName);
    EXPECT_EQ(AppManager::IsIos(), c.platform == engine::DevicePlatform::Ios);
}

using engine::DevicePlatform;
// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, AppManagerQueryTest, ::testing::Values(
    //         name                  platform                 width height iPhoneX tablet longPortrait osName
    ScreenCase{"LongAndroid",        DevicePlatform::Android, 1080, 2400, false, false, true,  "android"},
    ScreenCase{"LongIos",            DevicePlatform::Ios,     1080, 2400, true,  false, true,  "ios"},
    ScreenCase{"ExactlyTwoOnIos",    DevicePlatform::Ios,     1000, 2000, false, false, true,  "ios"},
    ScreenCase{"JustShortOfLong",    DevicePlatform::Android,  900, 1999, false, false, false, "android"},
    ScreenCase{"Tablet",             DevicePlatform::Android, 1536, 2048, false, true,  false, "android"},
    ScreenCase{"ExactlyOneAndAHalf", DevicePlatform::Android, 1000, 1500, false, false, false, "android"},
    ScreenCase{"Desktop",            DevicePlatform::Desktop, 1080, 1920, false, false, false, "android"}),
    [](const ::testing::TestParamInfo<ScreenCase>& param) { return std::string(param.param.name); });
// clang-format on

TEST(AppManagerTest, EnvironmentIsTheBuildsAndTheManagerContainerIsOnePerEngine) {
    // Declared outside the block so that it outlives the first engine, whose container is given
    // its address.
    KivManagers::IRoomManager rooms;
    {
        // This engine ends with the block. The second one must start with an empty container,
        // which the last expectation checks by finding no room manager.
        engine::Engine first;
        AppManager::Managers().SetRoomManager(&rooms);
    }
    engine::Engine engine;
    EXPECT_EQ(AppManager::Environment(), KivConst::BuildEnvironment());
    KivConst::OverrideBuildEnvironment(KivConst::Environment::Staging);
    EXPECT_EQ(AppManager::Environment(), KivConst::Environment::Staging);
    // The override outlasts the call that sets it, so it is cleared here to keep Staging from
    // reaching later tests.
    KivConst::OverrideBuildEnvironment(std::nullopt);
    EXPECT_EQ(&AppManager::Managers(), &AppManager::Managers());
    EXPECT_EQ(AppManager::Managers().RoomManager(), nullptr);
}

}  // namespace
}  // namespace Ostrel
