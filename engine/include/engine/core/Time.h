// Time: the frame clock of the running engine.
#pragma once

#include <cstdint>

namespace engine {

// Game time is what the game lives by: fixed ticks, components' frames, routines, cameras
// and tweens. Frame time goes on while game time is held, for the UI over a pause (the
// tweens that ask for it); while the clock is paused neither moves.
struct FrameClock {
    int frameCount = 0;        // number of the current frame; the first frame is 1
    double time = 0.0;         // game seconds at the start of the current frame
    double frameTime = 0.0;    // seconds of frames at its start, game time held or not
    float deltaTime = 0.0f;    // game seconds since the previous frame
    float frameDeltaTime = 0.0f;   // seconds since the previous frame, game time held or not
    float fixedDeltaTime = 0.02f;  // length of one fixed tick, seconds
    bool paused = false;       // the whole clock stands still: paused from outside (OutsidePause)
    bool gameTimeHeld = false; // game time stands still, frame time goes on (a pause dialog)
};

// Static reads of the current engine's clock.
class Time {
public:
    static int FrameCount();
    static double Seconds();
    static float DeltaTime();
    static float FixedDeltaTime();
};

}  // namespace engine
