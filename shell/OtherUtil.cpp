#include "shell/OtherUtil.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/routine/WallClockTimer.h"

namespace Ostrel {

bool OtherUtil::Random(int percent) { return engine::Random::Range(0, 100) < percent; }

void OtherUtil::WaitMsec(int msec, std::function<void()> callback) {
    engine::Engine::Current().Service<engine::WallClockTimer>().After(msec, std::move(callback));
}

}  // namespace Ostrel
