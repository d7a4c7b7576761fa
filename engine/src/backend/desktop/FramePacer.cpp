/*
 * Sleeps on a steady clock until one interval after the last frame's start.
 */
#include "FramePacer.h"

#include <thread>

namespace engine {

FramePacer::FramePacer(double fps) {
    // 50 fps gives 20 ms; otherwise the interval stays zero.
    if (fps > 0.0) interval_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
}

void FramePacer::WaitForFrame() {
    if (interval_ == Clock::duration::zero()) return;
    const Clock::time_point due = frameStart_ + interval_;
    if (Clock::now() < due) std::this_thread::sleep_until(due);
    frameStart_ = Clock::now();
}

}  // namespace engine
