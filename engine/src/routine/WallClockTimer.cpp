// WallClockTimer: deadlines on the steady clock, checked once per routine stage.
#include "engine/routine/WallClockTimer.h"

#include <algorithm>

#include "engine/core/FaultBoundary.h"

namespace engine {

namespace {
template <class P>
bool LaterFirst(const P& a, const P& b) {
    return a.deadline != b.deadline ? a.deadline > b.deadline : a.order > b.order;
}
}  // namespace

void WallClockTimer::After(int milliseconds, std::function<void()> callback) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
    pending_.push_back({deadline, nextOrder_++, std::move(callback)});
    std::push_heap(pending_.begin(), pending_.end(), LaterFirst<Pending>);
}

void WallClockTimer::RoutineStage() {
    if (pending_.empty()) return;
    const auto now = Clock::now();
    // Taken out before any runs, so a callback that arms a timer waits for a later frame.
    while (!pending_.empty() && pending_.front().deadline <= now) {
        std::pop_heap(pending_.begin(), pending_.end(), LaterFirst<Pending>);
        due_.push_back(std::move(pending_.back()));
        pending_.pop_back();
    }
    for (Pending& timer : due_)
        if (timer.callback) InvokeCallback({"timer callback"}, timer.callback);
    due_.clear();
}

}  // namespace engine
