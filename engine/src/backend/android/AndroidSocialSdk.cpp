// AndroidSocialSdk: the activity's SDK calls, the answer taken to the main thread.
#include "engine/backend/AndroidSocialSdk.h"

#include <utility>
#include <variant>

#include "CurrentActivity.h"
#include "engine/core/Engine.h"
#include "engine/core/FaultBoundary.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace engine {

// Starts the SDK through the activity and tells everyone who asked how it went. Both Initialized
// and a start that fails at once go through Answer, which posts Finish to the task queue noted
// here, or runs it directly when there was no engine.
void AndroidSocialSdk::Initialize(std::function<void()> onInitialized) {
    if (onInitialized) waiting_.push_back(std::move(onInitialized));
    // A second request while the first is under way waits for the same answer.
    if (initializing_) return;
    initializing_ = true;
    {
        std::lock_guard lock(mutex_);
        answerTo_ = Engine::HasCurrent() ? &Engine::Current().Tasks() : nullptr;
    }
    const JavaObject activity = CurrentActivity(bridge_);
    const JavaValue started = activity ? bridge_.Call(activity, "initializeSocialSdk", "()Z", {}) : JavaValue();
    // True means only that the start is under way; the result comes later through Initialized.
    if (const bool* began = std::get_if<bool>(&started); began && *began) return;
    Log::Error("[social] the SDK did not start: no activity, or it refused");
    Answer(false);
}

void AndroidSocialSdk::Initialized() { Answer(true); }

void AndroidSocialSdk::Answer(bool initialized) {
    MainThreadQueue* tasks = nullptr;
    {
        std::lock_guard lock(mutex_);
        tasks = answerTo_;
    }
    if (!tasks) {
        Finish(initialized);
        return;
    }
    // The task holds a weak token, so if it runs after `lifeToken_` has gone it does not touch
    // `this`.
    tasks->Post([this, initialized, token = std::weak_ptr<int>(lifeToken_)] {
        if (token.lock()) Finish(initialized);
    });
}

void AndroidSocialSdk::Finish(bool initialized) {
    // A second answer to the same request is ignored.
    if (!initializing_) return;
    initializing_ = false;
    initialized_ = initialized;
    // The list is emptied before the calls, so a callback may call Initialize again without
    // disturbing the loop.
    for (auto& callback : std::exchange(waiting_, {})) InvokeCallback({"social SDK start-up callback"}, callback);
}

void AndroidSocialSdk::ActivateApp() {
    if (const JavaObject activity = CurrentActivity(bridge_)) bridge_.Call(activity, "activateSocialApp", "()V", {});
}

}  // namespace engine
