// The game built in this process, driven frame by frame: what the app adds around it
// (the autopilot's taps, the notice of a data folder that keeps nothing) under faults
// that a whole-program run cannot stage.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "app/Autopilot.h"
#include "app/SaveNotice.h"
#include "content/GameScene.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SaveFailures.h"
#include "engine/storage/StoragePaths.h"
#include "game/HcgPlayerData.h"
#include "presentation/dialogs/HcgMessageModal.h"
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

}  // namespace
}  // namespace app
