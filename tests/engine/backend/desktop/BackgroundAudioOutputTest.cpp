// BackgroundAudioOutput: the device opens beside the start-up; only a started voice
// waits for it, and a device that cannot be opened is said once, then sounds silently.
#include "backend/desktop/BackgroundAudioOutput.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

class BackgroundAudioOutputTest : public ::testing::Test {
protected:
    // A driver SDL does not have: the opening fails, as on a machine without sound.
    BackgroundAudioOutputTest() { ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1); }
    ~BackgroundAudioOutputTest() override {
        ::unsetenv("SDL_AUDIODRIVER");
        SDL_Quit();
    }

    FrameClock clock;
    std::shared_ptr<AudioClip> clip =
        AudioClip::FromSamples("beep", 8000, 1, std::vector<std::int16_t>(8000, 1000));
};

TEST_F(BackgroundAudioOutputTest, AFailedOpeningIsSaidOnceOnTheMainThreadThenSoundsSilently) {
    testing_support::LogCapture log;
    {
        BackgroundAudioOutput output(clock);
        // Long enough for the worker to have failed; what it found waits for the main thread.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_TRUE(log.errors.empty()) << "the worker must not log";
        // No voice can exist yet: these neither wait nor take the device over.
        output.SetVolume(1, 0.5f);
        output.Stop(1);
        output.SetPaused(false);
        EXPECT_FALSE(output.IsPlaying(1));
        EXPECT_TRUE(log.errors.empty());

        output.Update();
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("sound is off"), std::string::npos) << log.errors[0];
        const VoiceId voice = output.Start(clip, 1.0f, false);
        EXPECT_NE(voice, NoVoice);
        EXPECT_TRUE(output.IsPlaying(voice));
    }
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(BackgroundAudioOutputTest, TheFirstVoiceWaitsForTheOpening) {
    testing_support::LogCapture log;
    BackgroundAudioOutput output(clock);
    const VoiceId voice = output.Start(clip, 1.0f, true);
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_TRUE(output.IsPlaying(voice));
}

}  // namespace
}  // namespace engine
