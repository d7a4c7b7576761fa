// Two games in one process, one after the other, as the tests run them: nothing the
// first kept in memory reaches the second, which starts as the first did.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "content/GameScene.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/storage/StoragePaths.h"
#include "game/GameManager.h"
#include "game/HcgPlayerData.h"
#include "presentation/screens/TitleView.h"
#include "services/ApiManager.h"
#include "shell/AudioManager.h"
#include "shell/KivAasReference.h"
#include "support/TempDirectory.h"
#include "ui/views/ViewManager.h"

namespace Ostrel {
namespace {

class SessionStateTest : public ::testing::Test {
protected:
    SessionStateTest() { engine::StoragePaths::SetDataDirectory(data.Path()); }
    ~SessionStateTest() override { engine::StoragePaths::SetDataDirectory({}); }

    // Builds the game on `engine` and runs it to the open title screen (10 s at most).
    static bool StartGame(engine::Engine& engine) {
        engine::Assets::Catalogue().loadInBackground = false;
        content::BuildGameScene();
        for (int frame = 0; frame < 600; ++frame) {
            auto* view = ViewManager::CurrentView();
            if (view && view->IsActiveView && dynamic_cast<HyperCasualGame::TitleView*>(view)) return true;
            engine.Step(1.0f / 60.0f);
        }
        return false;
    }

    testing_support::TempDirectory data;
};

TEST_F(SessionStateTest, ASecondGameSeesNothingTheFirstKeptInMemory) {
    {
        engine::Engine first;
        ASSERT_TRUE(StartGame(first));
        ASSERT_TRUE(KivAasReference::IsReady());
        ASSERT_TRUE(engine::TemplateRegistry::Find("TitleView"));
        ASSERT_NE(HyperCasualGame::GameManager::InstanceIfAny(), nullptr);
        EXPECT_EQ(AudioManager::UpdateVolume(), 0);  // stored, not flushed by hand
        HcgPlayerData::Instance().coin = 123;         // never saved
        engine::DeviceInfo::Current().screenWidth = 111;
        ApiManager::customHeaders["uid"] = "first";
        ApiManager::isConnecting = true;
    }

    engine::Engine second;
    EXPECT_FALSE(KivAasReference::IsReady());
    EXPECT_FALSE(KivAasReference::ModalPrefab().has_value());
    EXPECT_FALSE(engine::TemplateRegistry::Find("TitleView"));
    EXPECT_EQ(HyperCasualGame::GameManager::InstanceIfAny(), nullptr);
    EXPECT_EQ(AudioManager::InstanceIfAny(), nullptr);
    EXPECT_EQ(ViewManager::InstanceIfAny(), nullptr);
    EXPECT_EQ(AudioManager::volume.Get(), -1);
    EXPECT_EQ(HcgPlayerData::Instance().coin, 0);
    EXPECT_EQ(engine::DeviceInfo::Current().screenWidth, engine::DeviceInfo{}.screenWidth);
    EXPECT_TRUE(ApiManager::customHeaders->empty());
    EXPECT_FALSE(ApiManager::isConnecting);

    ASSERT_TRUE(StartGame(second));
    EXPECT_TRUE(KivAasReference::IsReady());
    EXPECT_EQ(AudioManager::Volume(), 0) << "the first game's end flushed the level it stored";
}

}  // namespace
}  // namespace Ostrel
