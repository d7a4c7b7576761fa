// The desktop's audio output over SDL2_mixer, with SDL's dummy driver, which mixes in real
// time without a sound card: chunks and the music stream, voices that wait for the device or
// for their clip's file, and every clip of the game's own catalogue played once.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/AssetManifest.h"
#include "engine/assets/AssetRoots.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioOutput.h"
#include "engine/backend/DesktopHost.h"
#include "engine/core/Engine.h"
#include "engine/core/OutsidePause.h"
#include "support/LogCapture.h"
#include "support/XvfbDisplay.h"

namespace engine {
namespace {

// Longer than any clip the output keeps decoded, as long as the game's shortest tune.
constexpr double MusicSeconds = 10.0;

class MixerOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        PR_REQUIRE_DISPLAY();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        DesktopHostOptions options;
        options.width = 270;
        options.height = 480;
        options.vsync = false;
        host = DesktopHost::Open(engine, options);
        ASSERT_TRUE(host);
        ASSERT_EQ(dynamic_cast<SilentAudioOutput*>(&engine.Service<AudioSystem>().Output()), nullptr);
    }
    void TearDown() override {
        host.reset();
        ::unsetenv("SDL_AUDIODRIVER");
    }
    static std::vector<std::uint8_t> ToneFile(double seconds) {
        std::vector<std::int16_t> samples(static_cast<size_t>(seconds * 22050));
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>((i % 50) * 400 - 10000);
        return EncodeWav(22050, 1, samples);
    }
    static std::shared_ptr<AudioClip> Tone(const char* name, double seconds) {
        return AudioClip::FromBytes(name, ToneFile(seconds));
    }
    // Pumps frames until `done` or the bound, which only keeps a broken mixer from hanging.
    template <class Done>
    void PumpUntil(Done done, Uint64 milliseconds = 10000) {
        const Uint64 giveUp = SDL_GetTicks64() + milliseconds;
        while (!done() && SDL_GetTicks64() < giveUp) {
            ASSERT_TRUE(host->PumpFrame());
            SDL_Delay(5);
        }
    }
    AudioOutput& Output() { return engine.Service<AudioSystem>().Output(); }

    Engine engine;
    std::unique_ptr<DesktopHost> host;
    AudioPlayer& player = engine.GetScene().CreateObject("Speaker").AddComponent<AudioPlayer>();
};

TEST_F(MixerOutputTest, AClipPlaysThenEndsByItself) {
    player.SetClip(Tone("blip", 0.05));
    player.Play();
    EXPECT_TRUE(player.IsPlaying());
    // Mixing runs at the device's pace; the bound only keeps a broken mixer from hanging.
    const Uint64 giveUp = SDL_GetTicks64() + 10000;
    while (player.IsPlaying() && SDL_GetTicks64() < giveUp) {
        ASSERT_TRUE(host->PumpFrame());
        SDL_Delay(5);
    }
    EXPECT_FALSE(player.IsPlaying());
}

// The fixture's host has drawn no frame yet, so its device is not open.
TEST_F(MixerOutputTest, VoicesStartedBeforeTheDeviceOpensSoundOnceItDoes) {
    ASSERT_FALSE(SDL_WasInit(SDL_INIT_AUDIO));
    player.SetClip(Tone("long", 0.6));
    player.Play();
    AudioOutput& output = engine.Service<AudioSystem>().Output();
    const VoiceId stopped = output.Start(Tone("stopped", 0.6), 1.0f, false);
    output.Stop(stopped);
    EXPECT_TRUE(player.IsPlaying());
    for (int frame = 0; frame < 3 && !SDL_WasInit(SDL_INIT_AUDIO); ++frame) ASSERT_TRUE(host->PumpFrame());
    ASSERT_TRUE(SDL_WasInit(SDL_INIT_AUDIO));
    EXPECT_TRUE(player.IsPlaying()) << "the waiting voice was dropped when the device opened";
    EXPECT_FALSE(output.IsPlaying(stopped)) << "a voice stopped before the device opened sounds";
    const Uint64 giveUp = SDL_GetTicks64() + 10000;
    while (player.IsPlaying() && SDL_GetTicks64() < giveUp) {
        ASSERT_TRUE(host->PumpFrame());
        SDL_Delay(5);
    }
    EXPECT_FALSE(player.IsPlaying()) << "the voice never reached the device";
}

// A held voice does not run out, and a whole output's pause and resume leave it held.
TEST_F(MixerOutputTest, AHeldVoiceStaysHeldThroughAPauseFromOutsideUntilLetGo) {
    player.SetClip(Tone("blip", 0.05));
    player.Play();
    player.Pause();
    const auto ended = [&] { return !player.IsPlaying(); };
    PumpUntil(ended, 400);
    ASSERT_TRUE(SDL_WasInit(SDL_INIT_AUDIO));
    EXPECT_TRUE(player.IsPlaying()) << "a held voice ran out";
    OutsidePause& outside = engine.Service<OutsidePause>();
    outside.Pause();
    outside.Resume();
    PumpUntil(ended, 400);
    EXPECT_TRUE(player.IsPlaying()) << "the output's resume let the held voice go on";
    player.UnPause();
    PumpUntil(ended);
    EXPECT_FALSE(player.IsPlaying()) << "the voice let go never ended";
}

TEST_F(MixerOutputTest, StopVolumeAndOverlappingOneShots) {
    player.loop = true;
    player.SetClip(Tone("music", 1.0));
    player.Play();
    const auto tick = Tone("tick", 1.0);
    for (int i = 0; i < 20; ++i) player.PlayOneShot(tick);  // more than the first channels
    player.SetVolume(0.1f);
    EXPECT_TRUE(player.IsPlaying());
    ASSERT_TRUE(host->PumpFrame());
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    player.Play();
    EXPECT_TRUE(player.IsPlaying());
}

// A music-length clip sounds on the mixer's one stream, beside the channels' short clips:
// a second one takes its place, and stopping it ends it.
TEST_F(MixerOutputTest, LongClipsStreamOneAtATimeBesideTheShortOnes) {
    const auto first = Tone("first", MusicSeconds);
    const auto second = Tone("second", MusicSeconds);
    testing_support::LogCapture log;
    ASSERT_TRUE(host->PumpFrame());
    PumpUntil([] { return SDL_WasInit(SDL_INIT_AUDIO) != 0; });
    AudioOutput& output = Output();
    const VoiceId music = output.Start(first, 0.5f, true);
    const VoiceId blip = output.Start(Tone("blip", 0.3), 1.0f, false);
    ASSERT_NE(music, NoVoice);
    ASSERT_NE(blip, NoVoice);
    EXPECT_TRUE(output.IsPlaying(blip));
    output.SetVolume(music, 0.25f);
    output.SetPaused(true);
    output.SetPaused(false);
    PumpUntil([&] { return !output.IsPlaying(blip); });
    EXPECT_FALSE(output.IsPlaying(blip));
    EXPECT_TRUE(output.IsPlaying(music)) << "the music ended with a short clip";

    const VoiceId next = output.Start(second, 1.0f, false);
    EXPECT_FALSE(output.IsPlaying(music)) << "two long clips sound at once: they are not streamed";
    EXPECT_TRUE(output.IsPlaying(next));
    ASSERT_TRUE(host->PumpFrame());
    EXPECT_TRUE(output.IsPlaying(next));
    output.Stop(next);
    EXPECT_FALSE(output.IsPlaying(next));
    EXPECT_TRUE(log.errors.empty());
}

// An awaited clip asks for its file once, its voices wait for it and then sound from
// the start; the voices of a lost one are dropped, and it says so once.
TEST_F(MixerOutputTest, VoicesOfAnAwaitedClipWaitForItsFile) {
    ASSERT_TRUE(host->PumpFrame());
    PumpUntil([] { return SDL_WasInit(SDL_INIT_AUDIO) != 0; });
    AudioOutput& output = Output();
    int asked = 0;
    const auto late = AudioClip::Awaited("late", [&asked] { ++asked; });
    const VoiceId voice = output.Start(late, 1.0f, false);
    const VoiceId again = output.Start(late, 1.0f, false);
    EXPECT_EQ(asked, 1);
    for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(host->PumpFrame());
    EXPECT_TRUE(output.IsPlaying(voice)) << "a voice of an awaited clip was dropped before its file came";
    ASSERT_TRUE(late->Arrive(ToneFile(0.2), "late.wav"));
    ASSERT_TRUE(host->PumpFrame());
    EXPECT_TRUE(output.IsPlaying(voice));
    EXPECT_TRUE(output.IsPlaying(again));
    PumpUntil([&] { return !output.IsPlaying(voice); });
    EXPECT_FALSE(output.IsPlaying(voice)) << "the voice never reached the device";

    testing_support::LogCapture log;
    const auto lost = AudioClip::Awaited("lost", [] {});
    const VoiceId dropped = output.Start(lost, 1.0f, true);
    lost->Lose("cannot fetch lost.ogg");
    ASSERT_TRUE(host->PumpFrame());
    EXPECT_FALSE(output.IsPlaying(dropped));
    EXPECT_EQ(output.Start(lost, 1.0f, true), NoVoice);
    EXPECT_EQ(log.errors.size(), 1u);
}

// Every sound the game ships decodes and sounds: the short ones to their end, the music
// for a moment, each with the audio path reporting no failure.
TEST_F(MixerOutputTest, EveryClipOfTheGamesCataloguePlays) {
    const auto manifest = AssetRoots::Find(Assets::ManifestFile);
    ASSERT_TRUE(manifest);
    std::vector<AssetEntry> entries;
    std::string error;
    ASSERT_TRUE(AssetManifest::Load(*manifest, entries, error)) << error;
    ASSERT_TRUE(host->PumpFrame());
    PumpUntil([] { return SDL_WasInit(SDL_INIT_AUDIO) != 0; });
    testing_support::LogCapture log;
    int played = 0;
    for (const AssetEntry& entry : entries) {
        if (entry.type != "AudioClip") continue;
        SCOPED_TRACE(entry.address);
        const auto clip = AudioClip::Load(entry.file, entry.address);
        ASSERT_TRUE(clip);
        const VoiceId voice = Output().Start(clip, 0.1f, false);
        ASSERT_NE(voice, NoVoice);
        const bool music = clip->Length() >= MusicSeconds;
        PumpUntil([&] { return !Output().IsPlaying(voice); }, music ? 300 : 10000);
        EXPECT_NE(Output().IsPlaying(voice), !music) << (music ? "the music stopped" : "the clip never ended");
        Output().Stop(voice);
        ++played;
    }
    EXPECT_GE(played, 9);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

}  // namespace
}  // namespace engine
