// RoutineScheduler: runs the routines of the current engine in its routine stage.
//
// A routine runs on a host, a scene object or a component, and ends with it: once the
// host's destruction is requested the routine is never resumed again and is dropped in
// the next routine stage. Deactivating or disabling the host does not pause it. Second waits sit in a min-heap, so pending waits that are not
// due cost nothing per frame.
//
// Resume order within a stage, deterministic for the same calls:
//   1. routines whose frame, condition or operation wait is over, in the order their
//      waits began (conditions are polled in that order too);
//   2. routines whose second wait is due, earliest due first, ties in the order the
//      waits began;
//   3. routines whose awaited routine ended, as those routines end.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/EngineService.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {

class RoutineScheduler final : public EngineService {
public:
    static constexpr ServiceSlot Slot = ServiceSlot::Routines;
    explicit RoutineScheduler(Engine& engine);
    ~RoutineScheduler() override;

    // Runs the routine's first step now, up to its first wait. The handle may already
    // read not running when the routine ended within that step.
    RoutineHandle Start(const Tracked& host, Routine routine);
    void Stop(RoutineHandle handle);
    bool IsRunning(RoutineHandle handle) const;
    // Stops every routine running on `host`.
    void StopAll(const Tracked& host);
    int RunningCount() const;

    void RoutineStage() override;

    struct State;  // the inside, in engine/src/routine

private:
    friend struct Routine::promise_type;
    friend struct Routine::SuspendAwaiter;
    friend struct Routine::RoutineAwaiter;
    std::unique_ptr<State> state_;
};

// Starts a routine on the current engine's scheduler.
RoutineHandle StartRoutine(const Tracked& host, Routine routine);

}  // namespace engine
