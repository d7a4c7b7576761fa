// SocialSdk: the social network's SDK as the game starts it: initialise, report activation.
//
// Current() is the installed SDK, or the desktop one, which has no network behind it and
// writes what it is asked to do into the log ("[social] ..." lines). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class SocialSdk {
public:
    virtual ~SocialSdk() = default;

    // True once an initialisation has finished.
    virtual bool IsInitialized() const = 0;
    // Starts initialising; `onInitialized` (may be empty) runs when it has finished,
    // whatever the outcome.
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    // Reports the app-activation event.
    virtual void ActivateApp() = 0;

    static SocialSdk& Current();
    // Installs `sdk` (not owned; none restores the desktop one) and returns the previous one.
    static SocialSdk* Install(SocialSdk* sdk);
};

// Finishes initialising in the next frame, through the engine's main-thread queue, as a
// real SDK's answer would arrive (at once when no engine runs). Logs
// "[social] SDK initialised" and "[social] app activated".
class DesktopSocialSdk final : public SocialSdk {
public:
    bool IsInitialized() const override { return initialized_; }
    void Initialize(std::function<void()> onInitialized) override;
    void ActivateApp() override;

private:
    void Finish();

    bool initialized_ = false;
    bool initializing_ = false;
    std::vector<std::function<void()>> waiting_;
    // Held by the posted completion, so that it does nothing once this SDK is gone.
    std::shared_ptr<int> lifeToken_ = std::make_shared<int>();
};

// Installs an SDK for its lifetime, then puts the previous one back.
class ScopedSocialSdk {
public:
    explicit ScopedSocialSdk(SocialSdk& sdk) : previous_(SocialSdk::Install(&sdk)) {}
    ~ScopedSocialSdk() { SocialSdk::Install(previous_); }
    ScopedSocialSdk(const ScopedSocialSdk&) = delete;
    ScopedSocialSdk& operator=(const ScopedSocialSdk&) = delete;

private:
    SocialSdk* previous_;
};

}  // namespace engine
