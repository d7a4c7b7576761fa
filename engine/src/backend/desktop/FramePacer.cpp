#include "FramePacer.h"

#include <thread>

namespace engine {

FramePacer::FramePacer(double fps) {
    // 50 fps gives 20 ms; otherwise the interval stays zero.
    if (fps > 0.0) interval_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
}

void FramePacer::WaitForFrame() {
    if (interval_ == Clock::duration::zero()) return;
    // Deadlines one interval apart, not intervals from each wake-up: a sleep that overruns
    // shortens the next wait instead of adding up.
    due_ += interval_;
    const Clock::time_point now = Clock::now();
    if (now < due_) {
        std::this_thread::sleep_until(due_);
    } else if (now - due_ >= interval_) {
        // A whole frame late: the schedule starts again, so no burst of quick frames follows.
        due_ = now;
    }
}

}  // namespace engine
