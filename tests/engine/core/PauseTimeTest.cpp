// The two ways the game stands still: game time held (the UI goes on by frame time) and a
// pause from outside (nothing moves), which nests and is heard on the event hub.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/EventHub.h"
#include "engine/core/OutsidePause.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

// Adds up the time the component hooks were given.
struct TimeSink : Component {
    float frameTime = 0.0f;
    int fixedTicks = 0;
    void OnFrame(float deltaTime) override { frameTime += deltaTime; }
    void OnFixedTick(float) override { ++fixedTicks; }
};

class PauseTimeTest : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step(0.05f);
    }

    Engine engine;
    TimeSink& sink = engine.GetScene().CreateObject("sink").AddComponent<TimeSink>();
};

TEST_F(PauseTimeTest, HeldGameTimeStopsTheGameButFrameTimeGoesOn) {
    struct Case {
        const char* name;
        bool held;
        bool paused;
        float gameSeconds;   // per frame of 0.05 s
        float frameSeconds;
    };
    for (const Case c : {Case{"running", false, false, 0.05f, 0.05f}, Case{"held", true, false, 0.0f, 0.05f},
                         Case{"paused", false, true, 0.0f, 0.0f}, Case{"both", true, true, 0.0f, 0.0f}}) {
        SCOPED_TRACE(c.name);
        engine.Clock().gameTimeHeld = c.held;
        engine.Clock().paused = c.paused;
        const double time = engine.Clock().time;
        sink.frameTime = 0.0f;
        sink.fixedTicks = 0;
        Frames(4);
        EXPECT_FLOAT_EQ(engine.Clock().deltaTime, c.gameSeconds);
        EXPECT_FLOAT_EQ(engine.Clock().frameDeltaTime, c.frameSeconds);
        EXPECT_NEAR(engine.Clock().time - time, 4 * c.gameSeconds, 1e-6);
        EXPECT_NEAR(sink.frameTime, 4 * c.gameSeconds, 1e-6f);
        EXPECT_EQ(sink.fixedTicks, c.gameSeconds > 0 ? 10 : 0);
    }
}

TEST_F(PauseTimeTest, PausesFromOutsideNestAndAreHeardOnceAtEachEnd) {
    std::vector<bool> heard;
    const Subscription hearing = engine.Service<EventHub>().Subscribe<OutsidePauseChanged>(
        "test", [&heard](const OutsidePauseChanged& change) { heard.push_back(change.paused); });
    OutsidePause& outside = engine.Service<OutsidePause>();

    outside.Pause();  // the window lost focus
    outside.Pause();  // and an ad came over it
    EXPECT_TRUE(engine.Clock().paused);
    outside.Resume();
    EXPECT_TRUE(outside.Paused());
    EXPECT_TRUE(engine.Clock().paused);
    EXPECT_EQ(heard, (std::vector<bool>{true}));
    outside.Resume();
    EXPECT_FALSE(outside.Paused());
    EXPECT_FALSE(engine.Clock().paused);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));

    testing_support::LogCapture log;
    outside.Resume();  // nothing had paused it
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    outside.Pause();
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true})) << "a stray resume was counted";
}

}  // namespace
}  // namespace engine
