// BrowserVibrator: vibration through the browser's navigator.vibrate.
#pragma once

#include <cstdint>

#include "engine/platform/Vibrator.h"

namespace engine::web {

class BrowserVibrator final : public Vibrator {
public:
    // The browser has navigator.vibrate (Chrome on Android has it; Safari and most desktop
    // browsers do not).
    static bool Available();

    // The browser may refuse before the first tap on the page; the game does not hear of it.
    void Vibrate(std::int64_t milliseconds) override;
};

}  // namespace engine::web
