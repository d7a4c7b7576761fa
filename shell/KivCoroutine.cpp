/*
 * Ties a callback to a stoppable routine and counts its firings, so that finishing early does not
 * repeat one Exec made.
 */
#include "shell/KivCoroutine.h"

#include "shell/CoroutineCommon.h"

namespace Ostrel {

KivCoroutine::KivCoroutine(std::function<void()> action) : callback(std::move(action)) {}

void KivCoroutine::BindCoroutine(engine::RoutineHandle routine) { coroutine = routine; }

void KivCoroutine::Kill() { CoroutineCommon::StopSharedCoroutine(coroutine); }

void KivCoroutine::Complete() {
    Kill();
    if (invokeCount != 0) return;
    // Counted before the call, so a callback that calls Complete again does not run twice.
    invokeCount = 1;
    if (callback) callback();
}

void KivCoroutine::Exec() {
    ++invokeCount;
    if (callback) callback();
}

}  // namespace Ostrel
