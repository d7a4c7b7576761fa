// Routine: a deferred routine written as a C++20 coroutine.
//
//   Routine Blink(Ref<Image> image) {
//       for (;;) { image->SetEnabled(!image->Enabled()); co_await WaitSeconds{0.5f}; }
//   }
//   RoutineHandle blink = StartRoutine(component, Blink(image));
//
// A routine may co_await:
//   WaitSeconds{s}        s seconds of game time (the frame clock)
//   NextFrame{}           the next frame
//   a WaitCondition       polled once per frame until KeepWaiting() is false
//   an AsyncOperation<T>  (by reference or shared_ptr) until done; yields its result
//   a Routine             started at once on the same host; waits until it ends
//   a RoutineHandle       waits until that routine ends (at once if it has)
// A second or frame wait lasts at least until the next frame's routine stage; a
// condition that is already over, an operation already done or a routine already ended
// does not hold the routine at all. Parameters are copied into the routine; a lambda's
// captures are not, so a lambda routine must not use its captures after its first wait.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/routine/AsyncOperation.h"
#include "engine/routine/Coroutine.h"
#include "engine/routine/WaitCondition.h"

namespace engine {

class RoutineScheduler;

struct WaitSeconds {
    float seconds = 0.0f;  // game seconds; 0 or less waits one frame
};

struct NextFrame {};

// A started routine. Process-wide serials keep a stale handle from ever matching a
// later routine in the same slot, or one of another engine.
class RoutineHandle {
public:
    RoutineHandle() = default;

    // False for none and for a routine that has ended or was stopped.
    bool IsRunning() const;
    // Drops the routine: none of its later steps runs. A routine that stops itself
    // finishes the current step up to its next wait. Nothing happens for an ended one.
    void Stop() const;

    explicit operator bool() const { return serial_ != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

private:
    friend class RoutineScheduler;
    RoutineHandle(std::uint32_t slot, std::uint64_t serial) : slot_(slot), serial_(serial) {}

    std::uint32_t slot_ = 0;
    std::uint64_t serial_ = 0;  // 0: none
};

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // -- awaiters; made by promise_type::await_transform, never by hand -----------
    struct SuspendAwaiter {
        enum class Kind : std::uint8_t { Seconds, Frame, Condition, Async };
        Kind kind;
        float seconds = 0.0f;
        const WaitCondition* condition = nullptr;
        const AsyncOperationBase* operation = nullptr;
        bool await_ready() const noexcept;
        void await_suspend(Handle suspended) const noexcept;
        void await_resume() const noexcept {}
    };
    template <class T>
    struct ResultAwaiter : SuspendAwaiter {
        std::shared_ptr<AsyncOperation<T>> keep;  // held while the routine waits
        const T& await_resume() const noexcept {
            return static_cast<const AsyncOperation<T>*>(operation)->Result();
        }
    };
    struct RoutineAwaiter {
        promise_type* waiting = nullptr;
        Routine* nested = nullptr;  // started in await_ready on the same host, stopped with it
        RoutineHandle awaited;
        bool await_ready();
        bool await_suspend(Handle suspended) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        // Reported through the fault boundary (FaultBoundary.h); the routine ends there.
        void unhandled_exception() const noexcept;

        SuspendAwaiter await_transform(WaitSeconds wait) const noexcept {
            return {SuspendAwaiter::Kind::Seconds, wait.seconds};
        }
        SuspendAwaiter await_transform(NextFrame) const noexcept { return {SuspendAwaiter::Kind::Frame}; }
        SuspendAwaiter await_transform(const WaitCondition& condition) const noexcept {
            return {SuspendAwaiter::Kind::Condition, 0.0f, &condition};
        }
        template <class T>
        ResultAwaiter<T> await_transform(AsyncOperation<T>& operation) const noexcept {
            return {{SuspendAwaiter::Kind::Async, 0.0f, nullptr, &operation}, nullptr};
        }
        template <class T>
        ResultAwaiter<T> await_transform(std::shared_ptr<AsyncOperation<T>> operation) const noexcept {
            const AsyncOperationBase* raw = operation.get();
            return {{SuspendAwaiter::Kind::Async, 0.0f, nullptr, raw}, std::move(operation)};
        }
        RoutineAwaiter await_transform(Routine&& nested) noexcept { return {this, &nested, {}}; }
        RoutineAwaiter await_transform(RoutineHandle awaited) noexcept { return {this, nullptr, awaited}; }

        RoutineScheduler* scheduler = nullptr;  // set when started
        std::uint32_t slot = 0;
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // A routine that was never started is dropped without running.
    ~Routine();

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle Release() { return std::exchange(handle_, {}); }

    Handle handle_;
};

}  // namespace engine
