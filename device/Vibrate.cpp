// Vibrate: the table of vibrations and the dispatch to the platform.
#include "device/Vibrate.h"

#include "device/AndroidUtil.h"
#include "device/IOSUtil.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Vibrator.h"

namespace Ostrel {

// Play settles the kind of support, turns the strength into a number and hands that to the one
// matching backend. Support has to be determined before GetSoundId runs, because that reads
// `supports` to choose between iOS sound identifiers and milliseconds: Heavy gives 1520 on iOS but
// 5 on Android or Web. A device without vibration stores NotSupport, not None, so later calls do
// not repeat the detection.
void Vibrate::Play(VibrateType type) {
    if (supports == SupportsVibration::None) supports = DetermineSupport();
    const std::int64_t id = GetSoundId(type);
    switch (supports.Get()) {
        case SupportsVibration::Android:
            AndroidUtil::Vibrate(id);
            break;
        case SupportsVibration::Web:
            if (engine::Vibrator* vibrator = engine::Vibrator::Current()) vibrator->Vibrate(id);
            break;
        case SupportsVibration::IOS:
            IOSUtil::PlaySystemSound(static_cast<int>(id));
            break;
        case SupportsVibration::None:
        case SupportsVibration::NotSupport:
            break;
    }
}

std::int64_t Vibrate::GetSoundId(VibrateType type) {
    const bool ios = supports == SupportsVibration::IOS;
    switch (type) {
        case VibrateType::Light:
            return ios ? 1519 : 2;
        case VibrateType::Heavy:
            return ios ? 1520 : 5;
        case VibrateType::Burst:
            return ios ? 1521 : 10;
    }
    // Reached only by a value cast from outside the enumeration; Play still passes the 0 on.
    return 0;
}

Vibrate::SupportsVibration Vibrate::DetermineSupport() {
    // Tested first, so where both a bridge and an engine vibrator exist, Android is chosen.
    if (engine::JavaBridge::Current()) return SupportsVibration::Android;
    // Before the platform: a phone's browser says it is Android or iOS, with no Java bridge.
    if (engine::Vibrator::Current()) return SupportsVibration::Web;
    if (engine::DeviceInfo::Current().platform == engine::DevicePlatform::Ios) return SupportsVibration::IOS;
    return SupportsVibration::NotSupport;
}

}  // namespace Ostrel
