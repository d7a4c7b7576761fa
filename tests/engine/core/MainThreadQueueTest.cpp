// MainThreadQueue: tasks posted from other threads run in the main thread's drain, and
// a wait for the next frame ends as soon as one is posted.
#include "engine/core/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// Far beyond the few milliseconds a wake-up takes, far below the full wait.
constexpr auto LongWait = std::chrono::seconds(5);
constexpr auto WokenWithin = std::chrono::seconds(2);

TEST(MainThreadQueueTest, APostFromAnotherThreadEndsTheWaitAndRunsInTheDrain) {
    MainThreadQueue queue;
    bool ran = false;
    const auto start = Clock::now();
    std::thread poster([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        queue.Post([&] { ran = true; });
    });
    EXPECT_TRUE(queue.WaitUntil(start + LongWait));
    EXPECT_LT(Clock::now() - start, WokenWithin);
    poster.join();
    EXPECT_FALSE(ran) << "waiting runs nothing";
    queue.Drain();
    EXPECT_TRUE(ran);
}

TEST(MainThreadQueueTest, APendingTaskMeansNoWait) {
    MainThreadQueue queue;
    queue.Post([] {});
    const auto start = Clock::now();
    EXPECT_TRUE(queue.WaitUntil(start + LongWait));
    EXPECT_LT(Clock::now() - start, WokenWithin);
}

TEST(MainThreadQueueTest, WithNothingPostedTheWaitLastsToItsEnd) {
    MainThreadQueue queue;
    const auto until = Clock::now() + std::chrono::milliseconds(30);
    EXPECT_FALSE(queue.WaitUntil(until));
    EXPECT_GE(Clock::now(), until);
}

}  // namespace
}  // namespace engine
