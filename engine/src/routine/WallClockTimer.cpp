#include "engine/routine/WallClockTimer.h"

namespace engine {
void WallClockTimer::After(int, std::function<void()>) {}
void WallClockTimer::RoutineStage() {}
}  // namespace engine
