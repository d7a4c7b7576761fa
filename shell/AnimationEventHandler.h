// AnimationEventHandler: turns the animation event "EventCall" into a finish callback.
//
// Animation clips call EventCall by name through an animation event; each call runs
// `onFinish` once (a looping clip runs it once per pass), or nothing when it is empty.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Component.h"

namespace Ostrel {

class AnimationEventHandler : public engine::Component {
public:
    std::function<void()> onFinish;

    void EventCall();

    // The animator's events arrive here by the operation's name.
    void OnAnimationEvent(std::string_view function) override;
};

}  // namespace Ostrel
