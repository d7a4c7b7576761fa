// KivCoroutine: the handle of one deferred call of CoroutineCommon.
//
// Shared between the caller and the call's routine, which keeps it alive while it
// runs; dropping the caller's copy does not cancel the call.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/routine/Routine.h"

namespace Ostrel {

class KivCoroutine {
public:
    explicit KivCoroutine(std::function<void()> action);

    // Replaces any routine bound before.
    void BindCoroutine(engine::RoutineHandle routine);
    // Stops the bound routine; the callback does not run.
    void Kill();
    // Kills, then runs the callback if it has never been fired through this handle.
    void Complete();
    // Runs the callback once more; the routine goes on.
    void Exec();

    engine::RoutineHandle coroutine;  // the call's routine on the shared runner; none until bound
    std::function<void()> callback;   // the caller's callback; may be empty
    std::int32_t invokeCount = 0;     // times the callback was fired through this handle
};

}  // namespace Ostrel
