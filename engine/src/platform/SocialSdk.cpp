// SocialSdk: the installed SDK, and the desktop one that only keeps a log.
#include "engine/platform/SocialSdk.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/FaultBoundary.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
SocialSdk*& Installed() {
    static SocialSdk* sdk = nullptr;
    return sdk;
}
}  // namespace

SocialSdk& SocialSdk::Current() {
    static DesktopSocialSdk desktop;
    SocialSdk* installed = Installed();
    return installed ? *installed : desktop;
}

SocialSdk* SocialSdk::Install(SocialSdk* sdk) {
    SocialSdk* previous = Installed();
    Installed() = sdk;
    return previous;
}

void DesktopSocialSdk::Initialize(std::function<void()> onInitialized) {
    if (onInitialized) waiting_.push_back(std::move(onInitialized));
    // A second request while the first is under way waits for the same answer.
    if (initializing_) return;
    initializing_ = true;
    if (!Engine::HasCurrent()) {
        Finish();
        return;
    }
    Engine::Current().Tasks().Post([this, token = std::weak_ptr<int>(lifeToken_)] {
        if (token.lock()) Finish();
    });
}

void DesktopSocialSdk::Finish() {
    initializing_ = false;
    initialized_ = true;
    Log::Info("[social] SDK initialised");
    for (auto& callback : std::exchange(waiting_, {})) InvokeCallback({"social SDK start-up callback"}, callback);
}

void DesktopSocialSdk::ActivateApp() { Log::Info("[social] app activated"); }

}  // namespace engine
