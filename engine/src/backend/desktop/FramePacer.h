// FramePacer: at most a given number of frames a second.
//
// Where the display's vsync paces the swaps at that rate the pacer never waits; where it
// does not (the swap interval refused or ignored, as under Xvfb) it sleeps until each
// frame's deadline. Deadlines lie one frame's time apart, so the rate holds however long
// each sleep overruns; a frame that comes a whole frame late starts the schedule again,
// so it is never made up for by a burst of quick ones.
#pragma once

#include <chrono>

namespace engine {

class FramePacer {
public:
    // `fps` <= 0: no pacing, frames follow each other at once.
    explicit FramePacer(double fps = 0.0);

    // Sleeps until the next deadline, one frame's time after the previous one.
    void WaitForFrame();
    // The next frame is due one frame's time from now (after frames that were not paced).
    void Restart() { due_ = Clock::now(); }

private:
    using Clock = std::chrono::steady_clock;
    Clock::duration interval_{};
    Clock::time_point due_{};  // the deadline of the frame last waited for
};

}  // namespace engine
