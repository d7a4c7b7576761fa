// CoroutineCommon: the shared runner of deferred calls.
//
// Every deferred call is a routine on one scene object, "CoroutineCommon", that
// survives scene changes; so a call outlives the object that asked for it. Callers
// that must not be called back once gone kill or complete their handle.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "shell/KivCoroutine.h"

namespace Ostrel {

class CoroutineCommon : public engine::Component {
public:
    // The runner, made on first use (and made again should its object be destroyed).
    static CoroutineCommon& Instance();

    // Runs `callback` once the frame counter has advanced by `frames` (at once for 0 or less).
    static std::shared_ptr<KivCoroutine> CallWaitForFrame(int frames, std::function<void()> callback);
    // Runs `callback` once `seconds` of game time have passed.
    static std::shared_ptr<KivCoroutine> CallWaitForSeconds(float seconds, std::function<void()> callback);
    // Runs `callback` `times` times, `repeatRate` seconds apart, the first time at once;
    // a negative `times` repeats until the handle is killed or completed.
    static std::shared_ptr<KivCoroutine> CallRepeating(int times, float repeatRate, std::function<void()> callback);
    // Stops that routine on the shared runner; none does nothing.
    static void StopSharedCoroutine(engine::RoutineHandle routine);
};

}  // namespace Ostrel
