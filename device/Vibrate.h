// Vibrate: one short vibration, carried out by whatever the device has.
//
// What the device supports is determined on the first Play and kept: Android where the
// engine has a Java bridge, Web where the platform vibrates by itself (a browser with
// navigator.vibrate), iOS on iOS, none otherwise (the desktop). It is kept in the
// engine's session, so each run of the engine determines it anew.
#pragma once

#include <cstdint>

#include "device/VibrateType.h"
#include "engine/core/Session.h"

namespace Ostrel {

class Vibrate {
public:
    enum class SupportsVibration { None = 0, NotSupport = 1, IOS = 2, Android = 3, Web = 4 };

    struct State {
        SupportsVibration supports = SupportsVibration::None;
    };
    // None until the first Play determines it.
    static inline engine::SessionField<&State::supports> supports;

    static void Play(VibrateType type = VibrateType::Heavy);
    // What Play hands to the platform for `type`: an iOS system sound identifier when
    // `supports` is IOS, otherwise a vibration length in milliseconds; 0 for an unknown type.
    static std::int64_t GetSoundId(VibrateType type);

    Vibrate() = delete;

private:
    static SupportsVibration DetermineSupport();
};

}  // namespace Ostrel
