// Wall-clock timer: callbacks run inside a later frame, in deadline order.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/routine/WallClockTimer.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// Arms timers on a real Engine, lets wall time pass by sleeping, and runs frames by hand with
// Step. Callbacks record themselves through Note, which appends the current frame number, so one
// comparison of lines checks both the order and the frame of each run.
class WallClockTimerTest : public ::testing::Test {
protected:
    void Note(const std::string& what) { lines.push_back(what + "@" + std::to_string(Time::FrameCount())); }

    Engine engine;
    WallClockTimer& timer = engine.Service<WallClockTimer>();
    Lines lines;
};

TEST_F(WallClockTimerTest, CallbackRunsInTheFrameLoopAfterItsDeadlineNeverInsideTheCall) {
    timer.After(0, [&] { Note("zero"); });
    EXPECT_TRUE(lines.empty());
    engine.Step(1 / 60.0f);
    EXPECT_EQ(lines, (Lines{"zero@1"}));

    timer.After(20, [&] { Note("later"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    EXPECT_EQ(lines.size(), 1u);  // the deadline passed, but no frame ran yet
    engine.Step(1 / 60.0f);
    EXPECT_EQ(lines, (Lines{"zero@1", "later@2"}));
    EXPECT_EQ(timer.PendingCount(), 0);
}

TEST_F(WallClockTimerTest, DueTimersRunEarliestDeadlineFirstAndATimerArmedByOneWaitsForALaterFrame) {
    timer.After(5, [&] { Note("second"); });
    // Armed second but due before the 5 ms timer. The sleep makes both due in the same Step, so
    // the order seen comes from the deadlines and not from the order of arming.
    timer.After(-3, [&] {
        Note("first");
        // Due at once, yet frame 1 is already running its due timers, so this one is recorded in
        // frame 2.
        timer.After(0, [&] { Note("armed inside"); });
    });
    timer.After(5, {});  // an empty callback is skipped
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    engine.Step(1 / 60.0f);
    EXPECT_EQ(lines, (Lines{"first@1", "second@1"}));
    engine.Step(1 / 60.0f);
    EXPECT_EQ(lines, (Lines{"first@1", "second@1", "armed inside@2"}));
}

TEST_F(WallClockTimerTest, AThrowingCallbackIsLoggedAndTheOtherDueTimersStillRun) {
    testing_support::LogCapture log;
    // The earlier deadline puts the throwing callback first, so the entry from the second one
    // proves that the exception did not end the pass.
    timer.After(-1, [] { throw std::runtime_error("tick"); });
    timer.After(0, [&] { Note("after it"); });
    engine.Step(1 / 60.0f);
    EXPECT_EQ(lines, (Lines{"after it@1"}));
    EXPECT_EQ(log.errors, (Lines{"callback failed: timer callback threw std::runtime_error: tick"}));
    EXPECT_EQ(engine.FaultCount(), 1);
}

TEST_F(WallClockTimerTest, LongTimerStaysPendingAcrossFrames) {
    timer.After(60'000, [&] { Note("a minute"); });
    for (int i = 0; i < 3; ++i) engine.Step(1.0f);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(timer.PendingCount(), 1);
}

}  // namespace
}  // namespace engine
