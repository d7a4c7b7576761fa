// Autopilot: plays the game with what a player has — the screen and a finger.
//
// It reads the zones ahead of the character from the live course (each zone tells its
// kind), follows the run on the game's event hub (the character's state, the temperature,
// the goal line, the clear, the failure and its result dialog), lets CoursePlanner pick
// a lane, and steers by pressing and dragging through the engine's input feed, so its
// drags take the game's own input path (event system, drag surface, swipe controller).
// It taps the play button on the title (again, when a tap did not land), confirms the
// result when the run has ended, and with a level range plays each level in turn,
// printing one line per level. A run that ends without its result, or a result it cannot
// leave, is reported as a failure, never waited on for ever.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/CoursePlanner.h"
#include "app/Options.h"
#include "engine/core/EventHub.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Engine;
}

namespace Ostrel {
class BaseView;
}

namespace Ostrel::HyperCasualGame {
class GameManager;
}  // namespace Ostrel::HyperCasualGame

namespace app {

class Autopilot {
public:
    Autopilot(engine::Engine& engine, const Options& options);

    // Feeds the input for the coming frame.
    void BeforeFrame();
    bool Finished() const { return phase_ == Phase::Done; }
    // 0 when every level played was cleared.
    int ExitStatus() const { return failed_ == 0 && cleared_ > 0 ? 0 : 1; }

private:
    enum class Phase { Title, Starting, Playing, Confirming, Done };

    void OnTitle();
    void OnStarting();
    void Confirm();
    void Steer();
    void ReadCourse();
    void EndRun(const std::string& line, bool cleared);
    // False when no such button is shown.
    bool Tap(std::string_view button);
    void Release();
    std::string FailedAt() const;
    // The title is the open view on top; each view's type is asked once.
    bool TitleIsOpen();
    void SetStoredLevel(int level);
    template <class Event>
    void Hear(std::function<void(const Event&)> handler);

    engine::Engine& engine_;
    CoursePlanner planner_;
    Phase phase_ = Phase::Title;
    int level_ = 1;
    int lastLevel_ = 1;
    bool validating_ = false;  // a level range was asked for
    int cleared_ = 0;
    int failed_ = 0;
    double runStarted_ = 0.0;
    double tappedAt_ = 0.0;  // game time of the last tap on the play button
    int playTaps_ = 0;       // taps on the play button for this level so far
    std::string stoppedAt_;  // FailedAt() when the run failed
    // The run as its events left it; what ends a run is heard from its reset on.
    struct Heard {
        float temperature = 25.0f;  // the character's, as last set
        bool running = false;       // the character is not idle
        bool goaled = false;
        bool cleared = false;
        bool resultShown = false;  // the result dialog of a failure has opened
    };
    Heard heard_;
    std::vector<engine::Subscription> subscriptions_;
    engine::Ref<Ostrel::BaseView> seenView_;  // the view on top when last asked
    bool seenViewIsTitle_ = false;
    // Kept between its registry's reads.
    engine::Ref<Ostrel::HyperCasualGame::GameManager> game_;

    std::vector<PlannedZone> zones_;
    std::vector<std::string> zoneNames_;  // "Piece/Zone", for the failure line
    ZoneReach reach_;                     // of zones_
    int lane_ = 1;
    // The last plan and what it was made from: planning again only when these change.
    struct PlanKey {
        size_t nextZone = 0;
        float temperature = 0.0f;
        bool goaled = false;
        friend bool operator==(const PlanKey&, const PlanKey&) = default;
    };
    PlanKey planKey_;
    bool planned_ = false;
    bool pressed_ = false;
    engine::Vec2 pointer_{0.0f};
    bool releaseTap_ = false;
    engine::Vec2 tapAt_{0.0f};
    int waitFrames_ = 0;
    double confirmAfter_ = 0.0;  // game time from which the result may be confirmed
    std::string confirmButton_;
};

}  // namespace app
