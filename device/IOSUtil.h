// IOSUtil: entry points into iOS. This build has no iOS side, so both do nothing.
#pragma once

namespace Ostrel {

class IOSUtil {
public:
    // Plays the iOS system sound with this identifier (haptic ones are 1519-1521).
    static void PlaySystemSound(int n);
    // Shows or hides the status bar.
    static void SetStatusBarEnabled(bool isEnabled);

    IOSUtil() = delete;
};

}  // namespace Ostrel
