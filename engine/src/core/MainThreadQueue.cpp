#include "engine/core/MainThreadQueue.h"

#include "engine/core/FaultBoundary.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(task));
}

void MainThreadQueue::Drain() {
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return;
        running_.swap(pending_);
    }
    for (auto& task : running_) InvokeCallback({"main-thread task"}, task);
    // clear() keeps the capacity, so a steady trickle of tasks allocates nothing.
    running_.clear();
}

}  // namespace engine
