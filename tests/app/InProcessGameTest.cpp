// The game built in this process, driven frame by frame: what the app adds around it
// (the autopilot's taps, the notice of a data folder that keeps nothing) under faults
// that a whole-program run cannot stage.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/PlayMomentReporter.h"
#include "app/SaveNotice.h"
#include "app/ShownButton.h"
#include "content/GameScene.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/EventHub.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlayMoments.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SaveFailures.h"
#include "engine/storage/StoragePaths.h"
#include "game/HcgPlayerData.h"
#include "presentation/GamePause.h"
#include "presentation/RunPresenter.h"
#include "presentation/dialogs/HcgMessageModal.h"
#include "presentation/screens/MainView.h"
#include "presentation/screens/TitleView.h"
#include "support/TempDirectory.h"
#include "ui/dialogs/ModalManager.h"
#include "ui/views/ViewManager.h"

namespace app {
namespace {

class InProcessGameTest : public ::testing::Test {
protected:
    InProcessGameTest() {
        engine::StoragePaths::SetDataDirectory(data.Path());
        engine = std::make_unique<engine::Engine>();
        engine::Assets::Catalogue().loadInBackground = false;
        content::BuildGameScene();
    }
    ~InProcessGameTest() override {
        engine.reset();
        engine::StoragePaths::SetDataDirectory({});
    }

    // Steps frames, each after `beforeFrame`, until `done` or the frame cap (the time limit).
    bool RunUntil(const std::function<bool()>& done, const std::function<void(int)>& beforeFrame, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            if (done()) return true;
            beforeFrame(frame);
            engine->Step(1.0f / 60.0f);
        }
        return done();
    }

    testing_support::TempDirectory data;
    std::unique_ptr<engine::Engine> engine;
};

// A press elsewhere that is still held (as a script's "press" line left it) swallows the
// autopilot's first tap on PLAY: the press began off the button, so its release is no
// click. The autopilot must see that the title stayed and tap again.
TEST_F(InProcessGameTest, TheAutopilotTapsPlayAgainWhenATapDidNotLand) {
    Options options;
    options.autopilot = true;
    Autopilot autopilot(*engine, options);
    auto& input = engine->Service<engine::InputSystem>();
    const bool finished = RunUntil([&] { return autopilot.Finished(); },
                                   [&](int frame) {
                                       if (frame == 0) input.PointerDown(engine::InputSystem::MouseId, 5.0f, 5.0f);
                                       autopilot.BeforeFrame();
                                   },
                                   120 * 60);
    ASSERT_TRUE(finished) << "the autopilot was still waiting after two minutes of game time";
    EXPECT_EQ(autopilot.ExitStatus(), 0);
    EXPECT_EQ(Ostrel::HcgPlayerData::Instance().level, 2);
}

// Whether the folder failed at start or a save fails in the middle of play, the player
// is told once, over the next title, and a later failure adds no second dialog.
TEST_F(InProcessGameTest, AWindowShowsOnceThatProgressIsNotKept) {
    const struct {
        const char* name;
        const char* atStart;
        bool failDuringPlay;
    } cases[] = {
        {"the data folder is unusable at start", "cannot make the data folder /x: Not a directory", false},
        {"a save fails during play", "", true},
    };
    const auto messageOpen = [] { return Ostrel::ModalManager::IsModalOpened<Ostrel::HcgMessageModal>(); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::TakeSaveFailure();
        SaveNotice notice(c.atStart);
        for (int frame = 0; frame < 120; ++frame) {
            notice.BeforeFrame();
            engine->Step(1.0f / 60.0f);
        }
        ASSERT_EQ(notice.Shown(), !c.failDuringPlay) << "shown before anything failed";
        const auto breakSaves = [&] {
            // A file in the data folder's place: nothing can be written inside it any more.
            std::filesystem::remove_all(data.Path());
            std::ofstream(data.Path()) << "";
            Ostrel::HcgPlayerData::LevelClear();
            EXPECT_FALSE(engine::Prefs::FlushDurably());
        };
        if (c.failDuringPlay) breakSaves();
        EXPECT_TRUE(RunUntil(messageOpen, [&](int) { notice.BeforeFrame(); }, 600));
        EXPECT_TRUE(notice.Shown());
        EXPECT_TRUE(dynamic_cast<Ostrel::HyperCasualGame::TitleView*>(Ostrel::ViewManager::CurrentView()));

        Ostrel::ModalManager::CloseAll();
        EXPECT_TRUE(RunUntil([&] { return !messageOpen(); }, [&](int) { notice.BeforeFrame(); }, 600));
        engine::ReportSaveFailure("storage: not saved, a later failure");
        EXPECT_FALSE(RunUntil(messageOpen, [&](int) { notice.BeforeFrame(); }, 60)) << "told twice";
        std::filesystem::remove(data.Path());
        std::filesystem::create_directories(data.Path());
    }
    SaveNotice nothing("");
    engine::TakeSaveFailure();
    for (int frame = 0; frame < 10; ++frame) nothing.BeforeFrame();
    EXPECT_FALSE(nothing.Shown());
}

// What the host hears of the runs as a player plays them: a run stops once, whether it fails,
// is paused or is left for the title, and only a paused run resumes.
TEST_F(InProcessGameTest, TheHostHearsEachRunStartAndStopOnce) {
    using Ostrel::ViewManager;
    using namespace Ostrel::HyperCasualGame;
    const struct {
        const char* name;
        std::vector<std::string> steps;  // a button to tap, "title" for a way back not through a button, "fail"
        std::vector<std::string> heard;
    } cases[] = {
        {"paused, resumed, failed",
         {"PlayButton", "PauseButton", "ResumeButton", "fail"},
         {"runStarted", "runStopped", "runResumed", "runFailed", "newBest"}},
        {"paused, back to the title, played again",
         {"PlayButton", "PauseButton", "BackToTitleButton", "PlayButton"},
         {"runStarted", "runStopped", "runStarted"}},
        {"left for the title in play", {"PlayButton", "title"}, {"runStarted", "runStopped"}},
        {"failed, then back to the title", {"PlayButton", "fail", "title"}, {"runStarted", "runFailed", "newBest"}},
    };
    auto& input = engine->Service<engine::InputSystem>();
    const auto step = [&] { engine->Step(1.0f / 60.0f); };
    const auto tap = [&](const std::string& button) {
        // Dialogs and screens take a moment to open before their buttons are shown.
        for (int frame = 0; frame < 300 && !FindShownButton(*engine, button); ++frame) step();
        const std::optional<engine::Vec2> at = FindShownButton(*engine, button);
        ASSERT_TRUE(at) << button << " is not shown";
        input.PointerMove(engine::InputSystem::MouseId, at->x, at->y);
        input.PointerDown(engine::InputSystem::MouseId, at->x, at->y);
        step();
        input.PointerUp(engine::InputSystem::MouseId, at->x, at->y);
        for (int frame = 0; frame < 60; ++frame) step();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int frame = 0; frame < 120; ++frame) step();
        if (!dynamic_cast<TitleView*>(ViewManager::CurrentView())) RunPresenter::BackToTitle();
        for (int frame = 0; frame < 120; ++frame) step();
        std::vector<std::string> heard;
        const engine::PlayMomentListener previous = engine::SetPlayMomentListener(
            [&](engine::PlayMoment moment) { heard.emplace_back(engine::PlayMomentName(moment)); });
        {
            const PlayMomentReporter reporter(engine->Service<engine::EventHub>());
            for (const std::string& action : c.steps) {
                if (action == "title") {
                    RunPresenter::BackToTitle();
                    for (int frame = 0; frame < 120; ++frame) step();
                } else if (action == "fail") {
                    // Unsteered, the runner meets an obstacle within the time limit.
                    EXPECT_TRUE(RunUntil([&] { return !heard.empty() && heard.back() != "runResumed" &&
                                                      heard.back() != "runStarted"; },
                                         [](int) {}, 120 * 60));
                } else {
                    tap(action);
                }
            }
        }
        engine::SetPlayMomentListener(previous);
        EXPECT_EQ(heard, c.heard);
    }
}

}  // namespace
}  // namespace app
