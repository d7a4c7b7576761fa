/*
 * Defers callbacks by running them as routines on one shared component, which is created on
 * demand. Each Call method wraps its callback in a KivCoroutine handle, builds a routine that ends
 * by completing or killing that handle, and passes both to Bound, which starts the routine and
 * ties it to the handle. The routine's lambdas hold the handle by shared pointer, so it stays
 * alive while the routine does, even if the caller drops the returned pointer.
 */
#include "shell/CoroutineCommon.h"

#include "engine/core/Engine.h"
#include "engine/core/Session.h"
#include "engine/routine/RoutineScheduler.h"
#include "shell/WaitForFrames.h"

namespace Ostrel {

namespace {

struct SharedRunner {
    engine::Ref<CoroutineCommon> instance;
};

// The callbacks are parameters, not captures, so they live in the routine's frame.
engine::Routine AfterFrames(int frames, std::function<void()> done) {
    co_await WaitForFrames(frames);
    done();
}

engine::Routine AfterSeconds(float seconds, std::function<void()> done) {
    co_await engine::WaitSeconds{seconds};
    done();
}

// The count is tested before each call, so 0 times finishes without calling at all, and a negative
// count never meets the test. A wait follows the last call too: 3 times at 0.5 seconds calls at
// about 0, 0.5 and 1.0, and finishes at about 1.5.
engine::Routine Repeat(int times, float repeatRate, std::function<void()> each, std::function<void()> finish) {
    for (int i = 0;; ++i) {
        if (times >= 0 && i >= times) {
            finish();
            co_return;
        }
        each();
        co_await engine::WaitSeconds{repeatRate};
    }
}

std::shared_ptr<KivCoroutine> Bound(std::shared_ptr<KivCoroutine> call, engine::Routine routine) {
    // The first step runs inside Start, before the handle is bound.
    call->BindCoroutine(engine::StartRoutine(CoroutineCommon::Instance(), std::move(routine)));
    return call;
}

}  // namespace

CoroutineCommon& CoroutineCommon::Instance() {
    // Kept in the engine's session: a later engine gets a runner of its own.
    engine::Ref<CoroutineCommon>& instance = engine::Session::Current().Get<SharedRunner>().instance;
    if (!instance) {
        engine::SceneObject& object = engine::Engine::Current().GetScene().CreateObject("CoroutineCommon");
        // Without this a scene change would take the runner away, along with the calls still
        // waiting on it.
        object.SetSurvivesSceneChange(true);
        instance = object.AddComponent<CoroutineCommon>();
    }
    return *instance;
}

std::shared_ptr<KivCoroutine> CoroutineCommon::CallWaitForFrame(int frames, std::function<void()> callback) {
    auto call = std::make_shared<KivCoroutine>(std::move(callback));
    return Bound(call, AfterFrames(frames, [call] { call->Complete(); }));
}

std::shared_ptr<KivCoroutine> CoroutineCommon::CallWaitForSeconds(float seconds, std::function<void()> callback) {
    auto call = std::make_shared<KivCoroutine>(std::move(callback));
    return Bound(call, AfterSeconds(seconds, [call] { call->Complete(); }));
}

std::shared_ptr<KivCoroutine> CoroutineCommon::CallRepeating(int times, float repeatRate,
                                                             std::function<void()> callback) {
    auto call = std::make_shared<KivCoroutine>(std::move(callback));
    auto each = [call] {
        // Raised before the callback runs, so a callback that reads the count sees 1 during its
        // first call.
        ++call->invokeCount;
        if (call->callback) call->callback();
    };
    // The waiting calls leave it to Complete to run the callback. Here `each` has already made
    // every call, so the handle is closed with Kill.
    return Bound(call, Repeat(times, repeatRate, each, [call] { call->Kill(); }));
}

void CoroutineCommon::StopSharedCoroutine(engine::RoutineHandle routine) {
    if (routine) routine.Stop();
}

}  // namespace Ostrel
