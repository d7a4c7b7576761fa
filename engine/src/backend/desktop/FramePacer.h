// FramePacer: at most a given number of frames a second.
//
// Where the display's vsync paces the swaps at that rate the pacer never waits; where it
// does not (the swap interval refused or ignored, as under Xvfb) it sleeps out the rest
// of each frame. Each frame is measured from the start of the one before, so a late
// frame is never made up for by a burst of quick ones.
#pragma once

#include <chrono>

namespace engine {

class FramePacer {
public:
    // `fps` <= 0: no pacing, frames follow each other at once.
    explicit FramePacer(double fps = 0.0);

    // Sleeps until one frame's time has passed since the previous call returned.
    void WaitForFrame();
    // The next frame is due one frame's time from now (after frames that were not paced).
    void Restart() { frameStart_ = Clock::now(); }

private:
    using Clock = std::chrono::steady_clock;
    Clock::duration interval_{};
    Clock::time_point frameStart_{};
};

}  // namespace engine
