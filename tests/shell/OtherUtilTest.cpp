// OtherUtil: the percent draw and the millisecond wait.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "shell/OtherUtil.h"

namespace Ostrel {
namespace {

// Checks the percent draw against the engine's own generator, and the wait against real time
// followed by a stepped frame.
TEST(OtherUtilTest, RandomIsADrawFrom0To99BelowThePercent) {
    engine::Random::InitState(11);
    for (int i = 0; i < 200; ++i) {
        EXPECT_FALSE(OtherUtil::Random(0));
        EXPECT_FALSE(OtherUtil::Random(-5));
        EXPECT_TRUE(OtherUtil::Random(100));
        EXPECT_TRUE(OtherUtil::Random(250));
    }
    for (int percent : {1, 37, 99}) {
        // Restoring this state repeats the same draw directly: for 37 percent, a Range result of
        // 36 means true and 37 means false.
        const engine::RandomState before = engine::Random::GetState();
        const bool drawn = OtherUtil::Random(percent);
        engine::Random::SetState(before);
        EXPECT_EQ(drawn, engine::Random::Range(0, 100) < percent);
    }
}

TEST(OtherUtilTest, WaitMsecRunsItsCallbackInsideALaterFrame) {
    engine::Engine engine;
    int ranInFrame = 0;
    OtherUtil::WaitMsec(10, [&] { ranInFrame = engine::Time::FrameCount(); });
    OtherUtil::WaitMsec(0, nullptr);
    EXPECT_EQ(ranInFrame, 0);
    // Real time has to pass the 10 ms first; the callback then runs within the next step, so it
    // sees frame 1.
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    engine.Step(1 / 60.0f);
    EXPECT_EQ(ranInFrame, 1);
}

}  // namespace
}  // namespace Ostrel
