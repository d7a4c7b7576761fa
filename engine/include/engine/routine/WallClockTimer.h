// WallClockTimer: one-shot callbacks after a number of milliseconds of real time.
//
// Deadlines are kept against the steady clock and checked in each routine stage, so
// the callback runs on the main thread inside the frame loop, in the first frame after
// its deadline (never inside the call that arms it). Timers are tied to no object and
// cannot be cancelled; those that are due together run earliest deadline first.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/EngineService.h"

namespace engine {

class WallClockTimer final : public EngineService {
public:
    static constexpr ServiceSlot Slot = ServiceSlot::WallClock;
    explicit WallClockTimer(Engine& engine) : EngineService(engine) {}

    // A negative delay counts as 0. An empty callback is skipped.
    void After(int milliseconds, std::function<void()> callback);
    int PendingCount() const { return static_cast<int>(pending_.size()); }

    void RoutineStage() override;

private:
    using Clock = std::chrono::steady_clock;
    struct Pending {
        Clock::time_point deadline;
        std::uint64_t order;
        std::function<void()> callback;
    };
    std::vector<Pending> pending_;  // a min-heap on (deadline, order)
    std::vector<Pending> due_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
