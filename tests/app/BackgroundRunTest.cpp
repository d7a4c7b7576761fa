// A phone sends the game to the background in the middle of a run, through SDL's own queue:
// what was kept so far is on the disk as soon as the event is handed over, nothing moves
// while away, and coming back shows the pause dialog over the standing run.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/Autopilot.h"
#include "content/GameScene.h"
#include "engine/assets/Assets.h"
#include "engine/backend/DesktopHost.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/StoragePaths.h"
#include "game/GameManager.h"
#include "presentation/GamePause.h"
#include "presentation/dialogs/HcgPauseModal.h"
#include "support/TempDirectory.h"
#include "support/XvfbDisplay.h"
#include "TestWindow.h"
#include "ui/dialogs/ModalManager.h"

namespace app {
namespace {

// The frame caps are the time limit: a run is under way within seconds of game time.
constexpr int MaxFramesToPlay = 1200;

TEST(BackgroundRunTest, TheBackgroundSavesAtOnceAndTheForegroundShowsThePauseDialog) {
    PR_REQUIRE_DISPLAY();
    testing_support::TempDirectory data;
    engine::StoragePaths::SetDataDirectory(data.Path());
    engine::Random::InitState(5);
    {
        engine::Engine engine;
        const auto host = engine::DesktopHost::Open(engine, TestWindow());
        ASSERT_TRUE(host) << "a display is there, so the window must open";
        engine::Assets::Catalogue().loadInBackground = false;
        content::BuildGameScene();
        Options run;
        run.autopilot = true;
        Autopilot autopilot(engine, run);
        using namespace Ostrel::HyperCasualGame;
        const auto running = [] {
            const GameManager* game = GameManager::InstanceIfAny();
            return game && game->Player() && game->Player()->State() != GameActor::ActorState::Idle;
        };
        for (int frame = 0; frame < MaxFramesToPlay && !running(); ++frame) {
            autopilot.BeforeFrame();
            host->PumpFrame();
        }
        ASSERT_TRUE(running()) << "the autopilot never started a run";
        engine::Prefs::SetString("mid-run", "kept");
        for (int frame = 0; frame < 30; ++frame) host->PumpFrame();

        const auto push = [](Uint32 type) {
            SDL_Event event{};
            event.type = type;
            ASSERT_EQ(SDL_PushEvent(&event), 1);
        };
        push(SDL_APP_WILLENTERBACKGROUND);
        std::ifstream file(data.Path() / engine::Prefs::FileName);
        const std::string stored{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        EXPECT_NE(stored.find("\"mid-run\":\"kept\""), std::string::npos) << stored;
        push(SDL_APP_DIDENTERBACKGROUND);
        const int frame = engine.Clock().frameCount;
        for (int pump = 0; pump < 10; ++pump) ASSERT_TRUE(host->PumpFrame());
        EXPECT_EQ(engine.Clock().frameCount, frame) << "the game went on in the background";

        push(SDL_APP_WILLENTERFOREGROUND);
        push(SDL_APP_DIDENTERFOREGROUND);
        for (int pump = 0; pump < 10; ++pump) ASSERT_TRUE(host->PumpFrame());
        EXPECT_GT(engine.Clock().frameCount, frame) << "the game did not come back";
        EXPECT_TRUE(Ostrel::ModalManager::IsModalOpened<Ostrel::HcgPauseModal>());
        EXPECT_TRUE(GamePause::IsPaused()) << "the run moves on behind the dialog";
    }
    engine::StoragePaths::SetDataDirectory({});
}

}  // namespace
}  // namespace app
