/*
 * Runs the stored callback when an animation event named "EventCall" arrives, ignoring other
 * names.
 */
#include "shell/AnimationEventHandler.h"

namespace Ostrel {

void AnimationEventHandler::EventCall() {
    if (onFinish) onFinish();
}

void AnimationEventHandler::OnAnimationEvent(std::string_view function) {
    if (function == "EventCall") EventCall();
}

}  // namespace Ostrel
