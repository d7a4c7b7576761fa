// PlayMoments: what the page or store around the game may want to hear of the play: a run
// started, a run stopped and how, a paused run going on, a happy moment. The game reports them as they happen; a
// backend installs the listener (the web host hands them to the page); without one they
// go nowhere.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class PlayMoment {
    RunStarted,
    RunFailed,
    RunCleared,
    RunStopped,  // paused, or left for the title, before it failed or was cleared
    RunResumed,  // a stopped run goes on from where it was paused
    NewBest,     // the run set the best score
};

// The moment's name as the page hears it: "runStarted", "runFailed", "runCleared",
// "runStopped", "runResumed", "newBest".
std::string_view PlayMomentName(PlayMoment moment);

using PlayMomentListener = std::function<void(PlayMoment)>;

void ReportPlayMoment(PlayMoment moment);
// Installs `listener` and returns the previous one.
PlayMomentListener SetPlayMomentListener(PlayMomentListener listener);

}  // namespace engine
