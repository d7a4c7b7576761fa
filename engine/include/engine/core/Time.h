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

// A window's or a page's frames last whole grains of 1/7200 s, a whole number of grains for
// every usual refresh rate (30, 50, 60, 75, 90, 120, 144 Hz), so that a replay keeps each
// frame's time exactly as a small number. The fixed tick is 144 grains.
inline constexpr int FrameTimeGrainsPerSecond = 7200;
// The frame time of `grains` grains: the float nearest to grains / 7200 s.
float FrameTimeOfGrains(std::int64_t grains);
// `seconds` to the nearest whole grain: none for none (or less), at least one for any more.
float QuantisedFrameTime(double seconds);

// Static reads of the current engine's clock.
class Time {
public:
    static int FrameCount();
    static double Seconds();
    static float DeltaTime();
    static float FixedDeltaTime();
};

}  // namespace engine
