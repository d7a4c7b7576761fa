#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

float FrameTimeOfGrains(std::int64_t grains) {
    return static_cast<float>(static_cast<double>(grains) / FrameTimeGrainsPerSecond);
}

float QuantisedFrameTime(double seconds) {
    if (!(seconds > 0.0)) return 0.0f;
    // A frame that took any time at all takes a grain: game time goes on frame by frame.
    return FrameTimeOfGrains(std::max<std::int64_t>(1, std::llround(seconds * FrameTimeGrainsPerSecond)));
}

int Time::FrameCount() { return Engine::Current().Clock().frameCount; }
double Time::Seconds() { return Engine::Current().Clock().time; }
float Time::DeltaTime() { return Engine::Current().Clock().deltaTime; }
float Time::FixedDeltaTime() { return Engine::Current().Clock().fixedDeltaTime; }

}  // namespace engine
