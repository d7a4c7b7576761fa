// The pause of a run on the real game: the play screen's pause button and a pause from
// outside open the same dialog, game time and the music stand still behind it, and the
// player's tap resumes, cycles the volume or goes back to the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/OutsidePause.h"
#include "engine/uikit/Image.h"
#include "game/GameManager.h"
#include "presentation/GamePause.h"
#include "presentation/dialogs/HcgPauseModal.h"
#include "shell/AudioManager.h"
#include "ui/dialogs/ModalManager.h"

namespace Ostrel {
namespace {

using HyperCasualGame::GameManager;
using HyperCasualGame::GamePause;

class GamePauseTest : public GameSceneFixture {
protected:
    void PlayWithRecordedAudio() {
        Start();
        engine->Service<engine::AudioSystem>().SetOutput(std::make_unique<RecordingAudioOutput>(heard));
        Play();
        Run(0.5f);
    }
    static bool DialogReady() {
        HcgPauseModal* dialog = engine::Engine::Current().GetScene().FindObjectOfType<HcgPauseModal>();
        return dialog && dialog->IsActive;
    }
    static bool DialogGone() { return !ModalManager::IsModalOpened<HcgPauseModal>(); }
    float RunnerZ() const { return GameManager::Instance()->Player()->GetTransform().Position().z; }
    bool Heard(const std::string& line) const { return std::find(heard.begin(), heard.end(), line) != heard.end(); }
    // The run stands still over `seconds` of frames: the character, game time, the score.
    void ExpectHeldFor(float seconds) {
        const float z = RunnerZ();
        const double time = engine->Clock().time;
        Run(seconds);
        EXPECT_EQ(RunnerZ(), z) << "the character ran on behind the pause";
        EXPECT_EQ(engine->Clock().time, time) << "game time went on behind the pause";
    }
    void ExpectRunsOn() {
        const float z = RunnerZ();
        Run(0.5f);
        EXPECT_GT(RunnerZ(), z + 2.0f) << "the run did not go on";
    }
    std::string VolumePicture() const {
        return FindButton("VolumeButton")->GetSceneObject().GetComponent<engine::Image>()->GetSprite()->name;
    }

    std::vector<std::string> heard;
};

TEST_F(GamePauseTest, ThePauseButtonHoldsTheRunAndTheMusicUntilResumeIsTapped) {
    PlayWithRecordedAudio();
    Tap("PauseButton");
    ASSERT_TRUE(RunUntil(&DialogReady, 60)) << "no pause dialog";
    EXPECT_TRUE(GamePause::IsPaused());
    EXPECT_TRUE(Heard("hold bgm_main"));
    ExpectHeldFor(2.0f);
    EXPECT_FALSE(Heard("go on bgm_main"));

    Tap("ResumeButton");
    ASSERT_TRUE(RunUntil(&DialogGone, 60));
    EXPECT_FALSE(GamePause::IsPaused());
    EXPECT_TRUE(Heard("go on bgm_main"));
    ExpectRunsOn();
}

// A window hidden or a lost focus comes through the engine's one entry for a pause from
// outside; when the outside gives the game back, it waits for the player.
TEST_F(GamePauseTest, APauseFromOutsideWhilePlayingOpensTheDialogAndTheGameWaitsForTheTap) {
    PlayWithRecordedAudio();
    engine::OutsidePause& outside = engine->Service<engine::OutsidePause>();
    outside.Pause();
    ExpectHeldFor(0.5f);
    outside.Resume();
    ASSERT_TRUE(RunUntil(&DialogReady, 60)) << "the outside gave the game back without the pause dialog";
    ExpectHeldFor(2.0f);
    EXPECT_TRUE(Heard("hold bgm_main"));

    // A second pause from outside over the open dialog opens no second one.
    outside.Pause();
    outside.Resume();
    Run(0.5f);
    int dialogs = 0;
    ModalManager::ForEachOpened([&](BaseModal&) { ++dialogs; });
    EXPECT_EQ(dialogs, 1);

    Tap("ResumeButton");
    ASSERT_TRUE(RunUntil(&DialogGone, 60));
    ExpectRunsOn();
}

TEST_F(GamePauseTest, APauseFromOutsideOnTheTitleOpensNothing) {
    Start();
    engine::OutsidePause& outside = engine->Service<engine::OutsidePause>();
    outside.Pause();
    outside.Resume();
    Run(0.5f);
    EXPECT_TRUE(DialogGone());
    EXPECT_FALSE(GamePause::IsPaused());
    EXPECT_FALSE(engine->Clock().gameTimeHeld);
    Play();  // the title still takes its taps
}

TEST_F(GamePauseTest, BackToTheTitleFromThePauseAndTheNextRunRunsFromTheStart) {
    PlayWithRecordedAudio();
    Tap("PauseButton");
    ASSERT_TRUE(RunUntil(&DialogReady, 60));
    Tap("BackToTitleButton");
    ASSERT_TRUE(RunUntil([] { return TitleOpen(); }, 120)) << "the title did not open under the pause";
    EXPECT_TRUE(DialogGone());
    EXPECT_FALSE(GamePause::IsPaused());
    EXPECT_FALSE(engine->Clock().gameTimeHeld);
    EXPECT_EQ(RunnerZ(), 0.0f);
    EXPECT_EQ(heard.back(), "bgm_title");

    Play();
    ExpectRunsOn();
}

TEST_F(GamePauseTest, TheDialogsVolumeButtonCyclesTheLevelAsTheTitlesDoes) {
    PlayWithRecordedAudio();
    Tap("PauseButton");
    ASSERT_TRUE(RunUntil(&DialogReady, 60));
    EXPECT_EQ(VolumePicture(), "volume_3");
    const struct {
        int level;
        float musicVolume;
    } steps[] = {{0, 0.0f}, {1, 0.1f}, {2, 0.4f}, {3, 1.0f}};
    for (const auto& step : steps) {
        Tap("VolumeButton");  // quick taps each count: game time, and any tap filter on it, stands still
        EXPECT_EQ(AudioManager::Volume(), step.level);
        EXPECT_EQ(VolumePicture(), "volume_" + std::to_string(step.level));
        EXPECT_FLOAT_EQ(AudioManager::Instance()->bgmAudioSource->Volume(), step.musicVolume);
    }
    EXPECT_TRUE(GamePause::IsPaused());
}

}  // namespace
}  // namespace Ostrel
