// Routine: the coroutine type's own parts and the awaiters that hand waits over to
// the scheduler.
#include "engine/routine/Routine.h"

#include "engine/core/FaultBoundary.h"
#include "engine/core/SceneObject.h"
#include "routine/RoutineSchedulerState.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame already held is destroyed before the new one is taken; without the self check,
        // a self-move would destroy the frame it means to keep.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Runs inside the coroutine's implicit catch. Returning normally ends the routine at its final
// suspend point, so the exception does not reach whoever resumed it.
void Routine::promise_type::unhandled_exception() const noexcept {
    const Tracked* owner = scheduler ? scheduler->state_->OwnerOf(slot) : nullptr;
    ReportCallbackFailure({"routine", dynamic_cast<const Component*>(owner), dynamic_cast<const SceneObject*>(owner)});
}

// A condition already met or an operation already done continues without suspending; seconds and
// frame waits suspend even for zero seconds.
bool Routine::SuspendAwaiter::await_ready() const noexcept {
    switch (kind) {
    case Kind::Condition: return !condition->KeepWaiting();
    case Kind::Async: return operation->IsDone();
    case Kind::Seconds:
    case Kind::Frame: break;
    }
    return false;
}

void Routine::SuspendAwaiter::await_suspend(Handle suspended) const noexcept {
    const promise_type& promise = suspended.promise();
    RoutineScheduler::State& state = *promise.scheduler->state_;
    switch (kind) {
    case Kind::Seconds: state.WaitSeconds(promise.slot, seconds); break;
    case Kind::Frame: state.WaitPolled(promise.slot, kind, nullptr); break;
    case Kind::Condition: state.WaitPolled(promise.slot, kind, condition); break;
    case Kind::Async: state.WaitPolled(promise.slot, kind, operation); break;
    }
}

// A nested routine gives up its coroutine here and is started on the waiting routine's host. An
// empty one has nothing to wait for, and if the awaited handle is not valid after that, the waiter
// goes straight on.
bool Routine::RoutineAwaiter::await_ready() {
    RoutineScheduler::State& state = *waiting->scheduler->state_;
    if (nested) {
        Handle coroutine = nested->Release();
        if (!coroutine) return true;
        awaited = state.StartOnHost(state.slots[waiting->slot].host, coroutine);
    }
    return !state.Valid(awaited);
}

bool Routine::RoutineAwaiter::await_suspend(Handle) noexcept {
    RoutineScheduler::State& state = *waiting->scheduler->state_;
    // Relies on await_ready having filled in awaited; the flag tells the scheduler whether this
    // wait started the routine itself.
    state.WaitRoutine(waiting->slot, awaited, nested != nullptr);
    return true;
}

// A zero serial, no current engine or no scheduler all count as not running, so a handle may
// outlive the engine.
bool RoutineHandle::IsRunning() const {
    if (!serial_ || !Engine::HasCurrent()) return false;
    const RoutineScheduler* scheduler = Engine::Current().FindService<RoutineScheduler>();
    return scheduler && scheduler->IsRunning(*this);
}

void RoutineHandle::Stop() const {
    if (!serial_ || !Engine::HasCurrent()) return;
    if (RoutineScheduler* scheduler = Engine::Current().FindService<RoutineScheduler>()) scheduler->Stop(*this);
}

}  // namespace engine
