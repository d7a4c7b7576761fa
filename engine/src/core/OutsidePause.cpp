/*
 * Counts nested pauses, so that only the first Pause and the last matching Resume change the clock
 * and publish an event.
 */
#include "engine/core/OutsidePause.h"

#include "engine/core/Engine.h"
#include "engine/core/EventHub.h"
#include "engine/core/Log.h"

namespace engine {

void OutsidePause::Pause() {
    if (depth_++ == 0) Publish(true);
}

void OutsidePause::Resume() {
    if (depth_ == 0) {
        Log::Error("[engine] the game was resumed from outside, but nothing outside had paused it");
        return;
    }
    if (--depth_ == 0) Publish(false);
}

void OutsidePause::Publish(bool paused) {
    // The clock changes first, so handlers of the event already read the new state.
    GetEngine().Clock().paused = paused;
    GetEngine().Service<EventHub>().Publish(OutsidePauseChanged{paused});
}

}  // namespace engine
