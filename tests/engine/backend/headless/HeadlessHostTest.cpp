// HeadlessHost: fixed 1/60 s frames, run until told to stop, no screenshots.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioOutput.h"
#include "engine/backend/HeadlessHost.h"
#include "engine/core/Engine.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

TEST(HeadlessHost, EveryFrameIsOneSixtiethOfASecond) {
    Engine engine;
    HeadlessHost host(engine);
    // Six frames of 1/60 s add up to the 0.1 s checked below.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(host.PumpFrame());
    EXPECT_EQ(engine.Clock().frameCount, 6);
    EXPECT_FLOAT_EQ(engine.Clock().deltaTime, 1.0f / 60.0f);
    EXPECT_NEAR(engine.Clock().time, 0.1, 1e-6);  // float frame times summed in a double
}

TEST(HeadlessHost, RunsUntilTheCallbackSaysStop) {
    Engine engine;
    HeadlessHost host(engine);
    // The callback still says go at a count of 89 and says stop at 90, so exactly 90 frames run.
    const long frames = host.Run([&] { return engine.Clock().frameCount < 90; });
    EXPECT_EQ(frames, 90);
    EXPECT_EQ(engine.Clock().frameCount, 90);
}

TEST(HeadlessHost, QuitFromInsideAFrameEndsTheLoopAfterIt) {
    Engine engine;
    HeadlessHost host(engine);
    struct Quitter : Component {
        explicit Quitter(Host& h) : host(h) {}
        void OnFrame(float) override {
            // The count has already moved on when OnFrame runs: it reads 10 during the tenth
            // frame. Were it raised after the components ran, Run would return 11.
            if (Time::FrameCount() == 10) host.Quit();
        }
        Host& host;
    };
    engine.GetScene().CreateObject("quitter").AddComponent<Quitter>(host);
    EXPECT_EQ(host.Run(), 10);  // the tenth frame runs to its end
    EXPECT_EQ(engine.Clock().frameCount, 10);
    // A quit lasts beyond Run: pumping by hand is refused as well.
    EXPECT_FALSE(host.PumpFrame());
}

TEST(HeadlessHost, UsesTheSilentOutputAndTakesNoScreenshot) {
    Engine engine;
    HeadlessHost host(engine);
    // A cast of a pointer gives null for another type instead of throwing, so this checks the
    // concrete class of the output.
    EXPECT_NE(dynamic_cast<SilentAudioOutput*>(&engine.Service<AudioSystem>().Output()), nullptr);
    // Capturing starts after the host is set up, so the single error counted below belongs to the
    // screenshot call.
    testing_support::LogCapture log;
    EXPECT_FALSE(host.SaveScreenshot("frame.png"));
    EXPECT_EQ(log.errors.size(), 1u);
}

}  // namespace
}  // namespace engine
