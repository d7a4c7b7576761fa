// MainThreadQueue: work posted from any thread, run on the main thread in the frame.
#pragma once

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

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
};

}  // namespace engine
