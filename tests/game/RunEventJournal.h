// RunEventJournal: every run event published on the hub, one line each, in the order
// published; `note`, when set, adds what the caller wants to see of the game at that moment.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/EventHub.h"
#include "game/RunEvents.h"
#include "game/zones/CourseZone.h"

namespace Ostrel::HyperCasualGame {

// Turns run events into text lines that a test can compare with a list of strings. The constructor
// pairs each event type with a describing function through Hear, whose handler formats a published
// event and appends the line. Take hands over the lines and leaves the store empty, so a test can
// check one stretch of a run at a time. The handlers capture this, so the journal has to stay at
// its address while it is subscribed.
class RunEventJournal {
public:
    explicit RunEventJournal(engine::EventHub& hub) {
        Hear<RunReset>(hub, [](const RunReset&) { return std::string("RunReset"); });
        Hear<RunStarted>(hub, [](const RunStarted&) { return std::string("RunStarted"); });
        Hear<ScoreChanged>(hub, [](const ScoreChanged& e) {
            return fmt::format("ScoreChanged {}{}", e.score, e.restarted ? " restarted" : "");
        });
        Hear<GoalReached>(hub, [](const GoalReached&) { return std::string("GoalReached"); });
        Hear<ActorGoaled>(hub, [](const ActorGoaled&) { return std::string("ActorGoaled"); });
        Hear<FinishReached>(hub, [](const FinishReached& e) {
            // The event may carry no camera, which is written as "none".
            return fmt::format("FinishReached {}", e.camera ? e.camera->GetSceneObject().Name() : "none");
        });
        Hear<CoinsCredited>(hub,
                            [](const CoinsCredited& e) { return fmt::format("CoinsCredited {}", e.amount); });
        Hear<RunCleared>(hub, [](const RunCleared& e) { return fmt::format("RunCleared {}", e.score); });
        Hear<RunFailed>(hub, [](const RunFailed& e) {
            return fmt::format("RunFailed {}{}", e.score, e.isNewRecord ? " new" : "");
        });
        Hear<FailureDialogDue>(hub, [](const FailureDialogDue& e) {
            return fmt::format("FailureDialogDue {}{}", e.score, e.isNewRecord ? " new" : "");
        });
        Hear<PhaseChanged>(hub, [](const PhaseChanged& e) {
            return fmt::format("PhaseChanged {}", e.temperature.Temperature());
        });
        Hear<ZoneEntered>(hub, [](const ZoneEntered& e) {
            return fmt::format("ZoneEntered {}", e.zone.GetSceneObject().Name());
        });
    }

    std::vector<std::string> Take() { return std::exchange(lines, {}); }

    // Called anew for each event, so it can be set midway; a line then reads like "RunFailed 0 new
    // | stopped".
    std::function<std::string()> note;
    std::vector<std::string> lines;

private:
    template <class Event>
    void Hear(engine::EventHub& hub, std::function<std::string(const Event&)> describe) {
        // The handler outlives this call, so it keeps its own copy of describe.
        subscriptions.push_back(hub.Subscribe<Event>("RunEventJournal", [this, describe](const Event& event) {
            lines.push_back(note ? describe(event) + " | " + note() : describe(event));
        }));
    }

    // Declared last and so destroyed first, before the note and lines that the handlers use.
    std::vector<engine::Subscription> subscriptions;
};

}  // namespace Ostrel::HyperCasualGame
