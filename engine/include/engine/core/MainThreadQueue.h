// MainThreadQueue: work posted from any thread, run on the main thread in the frame.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    // Safe from any thread.
    void Post(std::function<void()> task);
    // Main thread: runs what was posted before the call; tasks posted meanwhile wait.
    void Drain();
    // Main thread: waits until `until`, or only until a task is posted when one comes
    // first (no wait when one is pending already). True when a task is pending.
    bool WaitUntil(std::chrono::steady_clock::time_point until);

private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
};

}  // namespace engine
