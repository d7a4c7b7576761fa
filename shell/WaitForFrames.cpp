/*
 * Fixes the target at construction: 3 frames from frame 10 wait until frame 13.
 */
#include "shell/WaitForFrames.h"

#include "engine/core/Time.h"

namespace Ostrel {

WaitForFrames::WaitForFrames(int numberOfFrames) : targetFrameCount(engine::Time::FrameCount() + numberOfFrames) {}

// A count of 0 or less never waits.
bool WaitForFrames::KeepWaiting() const { return engine::Time::FrameCount() < targetFrameCount; }

}  // namespace Ostrel
