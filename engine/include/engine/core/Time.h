// Time: the frame clock of the running engine.
#pragma once

#include <cstdint>

namespace engine {

struct FrameClock {
    int frameCount = 0;        // number of the current frame; the first frame is 1
    double time = 0.0;         // game seconds at the start of the current frame
    float deltaTime = 0.0f;    // game seconds since the previous frame
    float fixedDeltaTime = 0.02f;  // length of one fixed tick, seconds
    bool paused = false;       // the frame clock stands still (window hidden, focus lost)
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
