// AndroidUtil: the Android services the game reaches through the engine's Java bridge.
//
// The Java references are obtained on the first call that needs them and kept for as
// long as that bridge stays installed. Without a bridge (the desktop) the calls do
// nothing. Main thread only.
#pragma once

#include <cstdint>

#include "engine/platform/JavaBridge.h"

class AndroidUtil {
public:
    static inline engine::JavaObject activityHolder;   // the engine's activity holder class
    static inline engine::JavaObject currentActivity;  // the running activity
    static inline engine::JavaObject vibrator;         // android.os.Vibrator

    // android.os.Vibrator.vibrate(long) for `milliseconds`.
    static void Vibrate(std::int64_t milliseconds);

    AndroidUtil() = delete;

private:
    // The bridge, with the references obtained from it; none when there is no bridge.
    static engine::JavaBridge* Bridge();

    // The bridge installation the references were obtained under; 0: none yet.
    static inline unsigned referencesFrom = 0;
};
