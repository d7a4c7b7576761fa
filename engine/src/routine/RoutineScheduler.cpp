#include "engine/routine/RoutineScheduler.h"

namespace engine {

struct RoutineScheduler::State {};

RoutineScheduler::RoutineScheduler(Engine& engine) : EngineService(engine), state_(std::make_unique<State>()) {}
RoutineScheduler::~RoutineScheduler() = default;
RoutineHandle RoutineScheduler::Start(const Tracked&, Routine) { return {}; }
void RoutineScheduler::Stop(RoutineHandle) {}
bool RoutineScheduler::IsRunning(RoutineHandle) const { return false; }
void RoutineScheduler::StopAll(const Tracked&) {}
int RoutineScheduler::RunningCount() const { return 0; }
void RoutineScheduler::RoutineStage() {}
RoutineHandle StartRoutine(const Tracked&, Routine) { return {}; }
bool RoutineHandle::IsRunning() const { return false; }
void RoutineHandle::Stop() const {}
Routine& Routine::operator=(Routine&& other) noexcept { std::swap(handle_, other.handle_); return *this; }
Routine::~Routine() { if (handle_) handle_.destroy(); }
void Routine::promise_type::unhandled_exception() const noexcept {}
bool Routine::SuspendAwaiter::await_ready() const noexcept { return false; }
void Routine::SuspendAwaiter::await_suspend(Handle) const noexcept {}
bool Routine::RoutineAwaiter::await_ready() { return true; }
bool Routine::RoutineAwaiter::await_suspend(Handle) noexcept { return false; }

}  // namespace engine
