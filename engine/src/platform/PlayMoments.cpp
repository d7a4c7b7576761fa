#include "engine/platform/PlayMoments.h"

#include <utility>

namespace engine {

namespace {
PlayMomentListener& Listener() {
    static PlayMomentListener listener;
    return listener;
}
}  // namespace

std::string_view PlayMomentName(PlayMoment moment) {
    switch (moment) {
        case PlayMoment::RunStarted: return "runStarted";
        case PlayMoment::RunFailed: return "runFailed";
        case PlayMoment::RunCleared: return "runCleared";
        case PlayMoment::RunStopped: return "runStopped";
        case PlayMoment::RunResumed: return "runResumed";
        case PlayMoment::NewBest: return "newBest";
    }
    return "unknown";
}

void ReportPlayMoment(PlayMoment moment) {
    if (const PlayMomentListener& listener = Listener()) listener(moment);
}

PlayMomentListener SetPlayMomentListener(PlayMomentListener listener) {
    return std::exchange(Listener(), std::move(listener));
}

}  // namespace engine
