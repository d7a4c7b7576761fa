// AudioPlayer over the silent output: every voice lasts its clip's length of game time.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/core/OutsidePause.h"

namespace engine {
namespace {

constexpr float Frame = 1.0f / 60.0f;

// At 600 samples a second one frame of the tests is exactly 10 samples, so the lengths used here
// end on whole frames: 0.5 s is 300 samples, or 30 frames.
std::shared_ptr<AudioClip> ClipOfSeconds(const char* name, double seconds) {
    const int rate = 600;
    const std::vector<std::int16_t> samples(static_cast<size_t>(seconds * rate), 0);
    return AudioClip::FromSamples(name, rate, 1, samples);
}

class AudioPlayerTest : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step(Frame);
    }
    // A cast to a reference throws std::bad_cast when another kind of output is installed, so this
    // only serves tests that keep the silent one.
    SilentAudioOutput& Output() { return dynamic_cast<SilentAudioOutput&>(engine.Service<AudioSystem>().Output()); }

    // The engine has to be declared first: members are initialized in order, and the two
    // references below point at things created in its scene.
    Engine engine;
    SceneObject& object = engine.GetScene().CreateObject("speaker");
    AudioPlayer& player = object.AddComponent<AudioPlayer>();
};

TEST_F(AudioPlayerTest, PlaysForTheClipsLengthOfGameTime) {
    player.SetClip(ClipOfSeconds("half", 0.5));
    player.Play();
    EXPECT_TRUE(player.IsPlaying());
    Frames(29);  // 29/60 s
    EXPECT_TRUE(player.IsPlaying());
    Frames(1);   // 30/60 s
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(AudioPlayerTest, PausedClockHoldsTheVoice) {
    player.SetClip(ClipOfSeconds("half", 0.5));
    player.Play();
    engine.Clock().paused = true;
    // Two seconds pass here, four times the clip's length. The clip then needs its full 30 frames,
    // so no paused frame was counted.
    Frames(120);
    EXPECT_TRUE(player.IsPlaying());
    engine.Clock().paused = false;
    Frames(30);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(AudioPlayerTest, PlayRestartsFromTheStart) {
    player.SetClip(ClipOfSeconds("half", 0.5));
    player.Play();
    Frames(20);
    player.Play();
    // 40 frames have passed since the first Play but only 20 since the second, so a clip of 30
    // frames still sounds only if Play began it again.
    Frames(20);
    EXPECT_TRUE(player.IsPlaying());
    Frames(10);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(AudioPlayerTest, LoopingClipPlaysUntilStopped) {
    player.loop = true;
    player.SetClip(ClipOfSeconds("short", 0.1));
    player.Play();
    // 300 frames are 5 s, or fifty rounds of the 0.1 s clip.
    Frames(300);
    EXPECT_TRUE(player.IsPlaying());
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(AudioPlayerTest, NothingPlaysWithoutAClipAndChangingTheClipStopsTheOldOne) {
    player.Play();
    EXPECT_FALSE(player.IsPlaying());
    player.SetClip(ClipOfSeconds("a", 1.0));
    player.Play();
    // Setting a clip ends the voice of the old one and does not start the new one; that takes
    // another Play.
    player.SetClip(ClipOfSeconds("b", 1.0));
    EXPECT_FALSE(player.IsPlaying());
    player.SetClip(nullptr);
    player.Play();
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(AudioPlayerTest, OneShotsOverlapAndDoNotCountAsPlaying) {
    const auto blip = ClipOfSeconds("blip", 0.2);
    player.PlayOneShot(blip);
    player.PlayOneShot(blip);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.PlayingOneShots(), 2);
    player.SetClip(ClipOfSeconds("music", 1.0));
    player.Play();
    player.PlayOneShot(blip);
    EXPECT_TRUE(player.IsPlaying());
    // The main clip is not among the three: one-shots and the main voice are counted apart.
    EXPECT_EQ(player.PlayingOneShots(), 3);
    // 12 frames are 0.2 s, the whole length of a blip and a fifth of the music.
    Frames(12);  // the one-shots end; the music goes on
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(player.PlayingOneShots(), 0);
}

TEST_F(AudioPlayerTest, VolumeIsClampedAndReachesEveryVoiceItPlays) {
    // Voice ids run from 1 in the order the voices start.
    player.SetClip(ClipOfSeconds("music", 2.0));
    player.SetVolume(0.4f);
    player.Play();                                    // voice 1
    player.PlayOneShot(ClipOfSeconds("tick", 2.0), 0.5f);  // voice 2
    EXPECT_FLOAT_EQ(Output().VolumeOf(1), 0.4f);
    // A one-shot sounds at the player's volume times its own scale: 0.4 * 0.5 is 0.2.
    EXPECT_FLOAT_EQ(Output().VolumeOf(2), 0.2f);

    struct Case {
        float asked, kept;
    };
    // No frame is stepped, so both voices stay alive through all cases. The order matters too:
    // after -1 has taken both to 0, the later cases bring voice 2 back to 0.5, so its level is
    // worked out from the player's volume and its own scale, not from its last level.
    for (const Case c : {Case{0.1f, 0.1f}, Case{-1.0f, 0.0f}, Case{7.0f, 1.0f}, Case{1.0f, 1.0f}}) {
        player.SetVolume(c.asked);
        EXPECT_FLOAT_EQ(player.Volume(), c.kept);
        EXPECT_FLOAT_EQ(Output().VolumeOf(1), c.kept);
        EXPECT_FLOAT_EQ(Output().VolumeOf(2), c.kept * 0.5f);
    }
}

TEST_F(AudioPlayerTest, StopEndsOneShotsTooAndDisablingSilencesThePlayer) {
    player.SetClip(ClipOfSeconds("music", 2.0));
    player.Play();
    player.PlayOneShot(ClipOfSeconds("tick", 2.0));
    player.Stop();
    EXPECT_FALSE(Output().IsPlaying(1));
    EXPECT_FALSE(Output().IsPlaying(2));

    // Ids of ended voices are not used again, so these two go on at 3 and 4.
    player.Play();                                 // voice 3
    player.PlayOneShot(ClipOfSeconds("tick", 2.0));  // voice 4
    // Stop is not called here; switching off the object that holds the player has to end both
    // kinds of voice by itself.
    object.SetActive(false);
    EXPECT_FALSE(Output().IsPlaying(3));
    EXPECT_FALSE(Output().IsPlaying(4));
}

TEST_F(AudioPlayerTest, ReplacingTheOutputFallsBackToSilence) {
    // Null is a valid argument and puts a silent output in place, so Output() still has an object
    // to refer to.
    engine.Service<AudioSystem>().SetOutput(nullptr);
    EXPECT_NE(dynamic_cast<SilentAudioOutput*>(&engine.Service<AudioSystem>().Output()), nullptr);
}

TEST_F(AudioPlayerTest, PauseHoldsTheMainClipWhereItIsUntilUnPausePlayOrStop) {
    player.SetClip(ClipOfSeconds("half", 0.5));
    const auto tick = ClipOfSeconds("tick", 0.2);
    struct Case {
        const char* name;
        std::function<void()> end;  // ends the hold
        int framesLeft;             // then the main clip sounds this many more frames
    };
    // All cases share one player, so each must run its clip to the end before the next one starts.
    // After 20 of 30 frames, UnPause leaves 10, Play starts over with 30, and Stop leaves none.
    for (const Case& c : {Case{"unpaused", [&] { player.UnPause(); }, 10}, Case{"played", [&] { player.Play(); }, 30},
                          Case{"stopped", [&] { player.Stop(); }, 0}}) {
        SCOPED_TRACE(c.name);
        player.Play();
        Frames(20);
        player.Pause();
        // This one-shot starts while the main clip is held, yet its 12 frames run out within the
        // 60 below.
        player.PlayOneShot(tick);
        EXPECT_TRUE(player.IsPaused());
        Frames(60);
        // A held clip still counts as playing, so IsPlaying alone cannot tell sounding from
        // paused; IsPaused does.
        EXPECT_TRUE(player.IsPlaying()) << "a held clip ran out";
        EXPECT_EQ(player.PlayingOneShots(), 0) << "a one-shot was held too";
        c.end();
        EXPECT_FALSE(player.IsPaused());
        // In the stopped case the count is -1 and the loop in Frames does not run. In the others
        // this stops one frame short: after 9 of 10 the clip still sounds, and the next frame ends
        // it.
        Frames(c.framesLeft - 1);
        EXPECT_EQ(player.IsPlaying(), c.framesLeft > 0);
        Frames(1);
        EXPECT_FALSE(player.IsPlaying());
    }
}

// Records what the output was told, and nothing sounds.
struct PauseRecordingOutput final : AudioOutput {
    explicit PauseRecordingOutput(std::vector<bool>& journal) : told(journal) {}
    VoiceId Start(const std::shared_ptr<const AudioClip>&, float, bool) override { return NoVoice; }
    void Stop(VoiceId) override {}
    void SetVolume(VoiceId, float) override {}
    bool IsPlaying(VoiceId) const override { return false; }
    void SetPaused(bool paused) override { told.push_back(paused); }
    void SetVoicePaused(VoiceId, bool) override {}
    std::vector<bool>& told;
};

TEST_F(AudioPlayerTest, APauseFromOutsidePausesTheOutputAndOneInstalledDuringIt) {
    std::vector<bool> first, second;
    AudioSystem& audio = engine.Service<AudioSystem>();
    audio.SetOutput(std::make_unique<PauseRecordingOutput>(first));
    OutsidePause& outside = engine.Service<OutsidePause>();
    outside.Pause();
    // A single entry means that installing the output while nothing was paused told it nothing;
    // the first word came from Pause.
    EXPECT_EQ(first, (std::vector<bool>{true}));
    audio.SetOutput(std::make_unique<PauseRecordingOutput>(second));  // a device opened late
    // The new output has to hear of the running pause when it is installed, or it would sound
    // until the next Pause.
    EXPECT_EQ(second, (std::vector<bool>{true}));
    outside.Resume();
    EXPECT_EQ(second, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace engine
