/*
 * Static shortcuts to the clock of the current Engine; nothing is stored here, so each call reads
 * it afresh.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

int Time::FrameCount() { return Engine::Current().Clock().frameCount; }
double Time::Seconds() { return Engine::Current().Clock().time; }
float Time::DeltaTime() { return Engine::Current().Clock().deltaTime; }
float Time::FixedDeltaTime() { return Engine::Current().Clock().fixedDeltaTime; }

}  // namespace engine
