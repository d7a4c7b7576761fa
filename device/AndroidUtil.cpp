// AndroidUtil: the activity, its vibrator service, and the vibration call.
#include "device/AndroidUtil.h"

#include <string>
#include <variant>

#include "engine/core/Log.h"

namespace {

// Vibrations pass through Bridge(), which looks up the shared Java references again whenever the
// bridge installation has changed and otherwise hands back the bridge at once. ObjectOf turns a
// result that holds anything but an object into an empty reference, so a failed lookup makes the
// steps depending on it be skipped. Vibrate calls Java only when it has both a bridge and a
// vibrator.
engine::JavaObject ObjectOf(const engine::JavaValue& value) {
    const auto* object = std::get_if<engine::JavaObject>(&value);
    return object ? *object : engine::JavaObject();
}

}  // namespace

engine::JavaBridge* AndroidUtil::Bridge() {
    engine::JavaBridge* bridge = engine::JavaBridge::Current();
    if (!bridge) {
        static bool told = false;
        if (!told) engine::Log::Info("[device] no Java bridge on this platform: Android calls do nothing");
        told = true;
        return nullptr;
    }
    // References from another bridge mean nothing to this one.
    if (referencesFrom == engine::JavaBridge::Installation()) return bridge;
    // Recorded whatever the lookups below yield, so a failed one is neither retried nor logged
    // again until the installation number changes.
    referencesFrom = engine::JavaBridge::Installation();
    activityHolder = bridge->FindClass(engine::JavaBridge::ActivityHolderClass);
    currentActivity =
        activityHolder
            ? ObjectOf(bridge->GetStaticField(activityHolder, "currentActivity", "Landroid/app/Activity;"))
            : engine::JavaObject();
    const engine::JavaValue serviceName[] = {std::string("vibrator")};
    vibrator = currentActivity ? ObjectOf(bridge->Call(currentActivity, "getSystemService",
                                                       "(Ljava/lang/String;)Ljava/lang/Object;", serviceName))
                               : engine::JavaObject();
    if (!vibrator) engine::Log::Error("[device] the Android vibrator service is not available");
    return bridge;
}

void AndroidUtil::Vibrate(std::int64_t milliseconds) {
    engine::JavaBridge* bridge = Bridge();
    // The vibrator can be empty even with a bridge, when the activity or its service was not
    // found.
    if (!bridge || !vibrator) return;
    const engine::JavaValue length[] = {milliseconds};
    bridge->Call(vibrator, "vibrate", "(J)V", length);
}
