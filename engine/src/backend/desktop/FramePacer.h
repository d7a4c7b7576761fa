// FramePacer: at most a given number of frames a second.
//
// Where the display's vsync paces the swaps at that rate the pacer never waits; where it
// does not (the swap interval refused or ignored, as under Xvfb) it sleeps out the rest
// of each frame. Each frame is measured from the start of the one before, so a late
// frame is never made up for by a burst of quick ones. Work handed to the main thread
// (a finished asset load) ends the wait early: a chain of loads, as at start-up, is
// taken up as it comes instead of one step a frame.
#pragma once

#include <chrono>

namespace engine {

class MainThreadQueue;

class FramePacer {
public:
    // `fps` <= 0: no pacing, frames follow each other at once.
    explicit FramePacer(double fps = 0.0);

    // Sleeps until one frame's time has passed since the previous call returned, or
    // until `tasks` (if given) has a task to run.
    void WaitForFrame(MainThreadQueue* tasks = nullptr);

private:
    using Clock = std::chrono::steady_clock;
    Clock::duration interval_{};
    Clock::time_point frameStart_{};
};

}  // namespace engine
