// AndroidSocialSdk: the social SDK of an Android build, reached through the Java bridge.
//
// The activity (JavaBridge::ActivityHolderClass's "currentActivity") starts the SDK in
// initializeSocialSdk()Z, which answers whether the start-up began, and reports the app's
// activation in activateSocialApp()V. When the SDK has finished starting, the Java side
// calls Initialized() through JNI, from any thread. Main thread otherwise.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/platform/JavaBridge.h"
#include "engine/platform/SocialSdk.h"

namespace engine {

class MainThreadQueue;

class AndroidSocialSdk final : public SocialSdk {
public:
    explicit AndroidSocialSdk(JavaBridge& bridge) : bridge_(bridge) {}

    bool IsInitialized() const override { return initialized_; }
    // The callbacks run in a frame after the SDK's answer, or after a start-up that could
    // not begin (no activity), through the engine's main-thread queue.
    void Initialize(std::function<void()> onInitialized) override;
    void ActivateApp() override;

    // The SDK's answer. Any thread; the engine that asked is still running (without one,
    // the callbacks run at once, in the caller).
    void Initialized();

private:
    void Answer(bool initialized);
    void Finish(bool initialized);

    JavaBridge& bridge_;
    bool initialized_ = false;
    bool initializing_ = false;
    std::vector<std::function<void()>> waiting_;
    // Where the answer is handed to the main thread: the queue of the engine that asked.
    std::mutex mutex_;
    MainThreadQueue* answerTo_ = nullptr;
    std::shared_ptr<int> lifeToken_ = std::make_shared<int>();
};

}  // namespace engine
