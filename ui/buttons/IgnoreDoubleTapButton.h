// IgnoreDoubleTapButton: a button whose onSingleTap fires at most once per Interval.
//
// A quick double tap on play or back-to-title must not start the action twice. Only
// onSingleTap is filtered: the ordinary click listeners hear every click. After an
// accepted tap (set or not) further taps are ignored until a deferred call Interval
// seconds of game time later clears the flag; enabling or disabling leaves it alone.
#pragma once

#include <functional>

#include "engine/uikit/Button.h"

namespace Ostrel {

class IgnoreDoubleTapButton : public engine::Button {
public:
    static constexpr float Interval = 0.4f;  // game seconds

    // The filtered tap action; assigning replaces the previous one; empty is skipped.
    std::function<void()> onSingleTap;

    // True while taps are being ignored.
    bool ShouldIgnoreEvent() const { return shouldIgnoreEvent; }

    void OnCreated() override;

private:
    void OnTap();
    void ScheduleReset();

    bool shouldIgnoreEvent = false;
};

}  // namespace Ostrel
