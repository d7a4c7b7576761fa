// DeviceInfo: what the running device and application say about themselves.
//
// One record per engine, kept in its session: it starts from what the build knows with
// each engine and ends with it. The backend writes the screen size as the window
// changes, with the safe area it reports; start-up writes the sleep time-out and the multi-touch flag; everything else
// reads. Main thread only.
#pragma once

#include <string>

namespace engine {

enum class DevicePlatform { Android, Ios, Desktop };

// What the screen's edges lose to a notch, rounded corners or system bars, in pixels.
struct ScreenInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const ScreenInsets&, const ScreenInsets&) = default;
};

struct DeviceInfo {
    // Values of sleepTimeout besides a number of seconds.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    int screenWidth = 1080;                    // pixels
    int screenHeight = 1920;                   // pixels
    ScreenInsets safeAreaInsets;               // the screen less these is safe for the UI
    DevicePlatform platform = BuiltPlatform(); // the platform this binary was built for
    bool isEditor = false;                     // running inside an authoring tool, not on a device
    int sleepTimeout = SystemSetting;          // seconds until the screen dims, or one of the above
    bool multiTouchEnabled = true;             // more than one simultaneous touch is delivered
    std::string appVersion;                    // "1.0.0": the project version of the build
    std::string productName;                   // "Phase Runner"

    // The running engine's record.
    static DeviceInfo& Current();

    static constexpr DevicePlatform BuiltPlatform() {
#if defined(__ANDROID__)
        return DevicePlatform::Android;
#elif defined(__APPLE__) && defined(PR_IOS)
        return DevicePlatform::Ios;
#else
        return DevicePlatform::Desktop;
#endif
    }
};

}  // namespace engine
