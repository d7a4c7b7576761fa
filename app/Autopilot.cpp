/*
 * Plays the game through one pointer, a frame at a time. BeforeFrame runs a small state machine:
 * Title taps the play button, Starting waits for the title to close, Playing steers, and
 * Confirming taps the result away and goes back to Title for the next level or on to Done. Event
 * handlers only note what happened, in heard_ and stoppedAt_; Steer reads those notes and ends the
 * run through EndRun, which counts it and prints its line. The zones are read from the scene once
 * the character runs, and the lane is planned again when the plan's key changes.
 */
#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <fmt/format.h>

#include "app/ShownButton.h"
#include "app/TraceProbe.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/DeviceInfo.h"
#include "game/GameManager.h"
#include "game/HcgPlayerData.h"
#include "game/RunEvents.h"
#include "game/actor/GameActor.h"
#include "game/course/GroundManager.h"
#include "game/temperature/TempManager.h"
#include "game/zones/CourseZone.h"
#include "presentation/dialogs/HcgResultModal.h"
#include "presentation/screens/TitleView.h"
#include "ui/dialogs/ModalEvents.h"
#include "ui/views/ViewManager.h"

namespace app {

namespace {

using namespace Ostrel::HyperCasualGame;
constexpr int Finger = engine::InputSystem::MouseId;
constexpr double LevelTimeLimit = 600.0;  // game seconds before a run counts as stuck
// Turns the distance to the lane into a drag length. It need not match the real scale, because
// Steer measures the error again each frame: 0.5 units off gives 15 pixels, 2 units gives the full
// 60.
constexpr float PixelsPerUnitGuess = 30.0f;
constexpr float MaxStepPixels = 60.0f;
constexpr float DragStartPixels = 12.0f;  // past the event system's drag threshold
constexpr double ReadingSeconds = 1.5;     // game time between the result and its confirmation
constexpr double TapLandSeconds = 1.0;     // a play tap that landed has closed the title by then
constexpr int MaxPlayTaps = 5;
constexpr double LeaveResultSeconds = 30.0;  // game time to get from the result back to the title

}  // namespace

template <class Event>
void Autopilot::Hear(std::function<void(const Event&)> handler) {
    subscriptions_.push_back(
        engine_.Service<engine::EventHub>().Subscribe<Event>("Autopilot", std::move(handler)));
}

Autopilot::Autopilot(engine::Engine& engine, const Options& options) : engine_(engine) {
    // The game has one character, so every state and temperature set is the player's.
    Hear<ActorStateChanged>([this](const ActorStateChanged& change) {
        heard_.running = change.state != GameActor::ActorState::Idle;
    });
    Hear<PhaseChanged>(
        [this](const PhaseChanged& change) { heard_.temperature = change.temperature.Temperature(); });
    Hear<RunReset>([this](const RunReset&) { heard_.goaled = heard_.cleared = heard_.resultShown = false; });
    Hear<GoalReached>([this](const GoalReached&) { heard_.goaled = true; });
    Hear<RunCleared>([this](const RunCleared&) { heard_.cleared = true; });
    // Where it stopped, for a result that may come without its dialog, after the reset.
    Hear<RunFailed>([this](const RunFailed&) {
        // The first failure after the zones were read is kept; later ones do not overwrite it
        // until OnStarting clears the text.
        if (!zones_.empty() && stoppedAt_.empty()) stoppedAt_ = FailedAt();
    });
    Hear<Ostrel::ModalOpened>([this](const Ostrel::ModalOpened& opened) {
        if (dynamic_cast<const Ostrel::HcgResultModal*>(&opened.modal)) heard_.resultShown = true;
    });
    planner_.sabotageFenceWall = options.wrongGateBefore;
    if (options.levels) {
        validating_ = true;
        level_ = options.levels->first;
        lastLevel_ = options.levels->last;
        SetStoredLevel(level_);
    } else {
        // With no range the first and last level are the same, so Confirm finishes after a single
        // run.
        level_ = lastLevel_ = Ostrel::HcgPlayerData::Instance().level;
    }
}

bool Autopilot::TitleIsOpen() {
    Ostrel::BaseView* view = Ostrel::ViewManager::CurrentView();
    if (!view) return false;
    if (view != seenView_.Get()) {
        seenView_ = view;
        seenViewIsTitle_ = dynamic_cast<TitleView*>(view) != nullptr;
    }
    return seenViewIsTitle_ && view->IsActiveView;
}

void Autopilot::SetStoredLevel(int level) {
    Ostrel::HcgPlayerData::Instance().level = level;
    Ostrel::HcgPlayerData::Save();
}

void Autopilot::BeforeFrame() {
    auto& input = engine_.Service<engine::InputSystem>();
    // The press from Tap is lifted one call later, so down and up are sent in different frames.
    // This comes before the wait count: after a tap in Confirm the next call lifts, the 20 after
    // it count down, and the one after those runs Confirm again.
    if (releaseTap_) {
        input.PointerUp(Finger, tapAt_.x, tapAt_.y);
        releaseTap_ = false;
        return;
    }
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    switch (phase_) {
        case Phase::Title:
            OnTitle();
            break;
        case Phase::Playing:
            Steer();
            break;
        case Phase::Starting:
            OnStarting();
            break;
        case Phase::Confirming:
            Confirm();
            break;
        case Phase::Done:
            break;
    }
}

void Autopilot::OnTitle() {
    if (!TitleIsOpen() || !Tap("PlayButton")) return;
    phase_ = Phase::Starting;
    tappedAt_ = engine_.Clock().time;
    ++playTaps_;
}

// Judges the last play tap by whether the title has closed. A tap gets one game second to land;
// then the phase goes back to Title for another, and playTaps_ carries over, so the fifth lost tap
// gives up.
void Autopilot::OnStarting() {
    if (!TitleIsOpen()) {
        phase_ = Phase::Playing;
        runStarted_ = engine_.Clock().time;
        playTaps_ = 0;
        // An empty list makes Steer read the new course and drop the old plan once the character
        // runs.
        zones_.clear();
        stoppedAt_.clear();
        return;
    }
    if (engine_.Clock().time - tappedAt_ < TapLandSeconds) return;
    // The tap was lost (another finger down, a screen still fading in): tap again.
    if (playTaps_ < MaxPlayTaps) {
        phase_ = Phase::Title;
        return;
    }
    std::printf("level %d: failed, the play button did not respond to %d taps\n", level_, MaxPlayTaps);
    ++failed_;
    phase_ = Phase::Done;
}

void Autopilot::Confirm() {
    const double now = engine_.Clock().time;
    if (now < confirmAfter_) return;
    if (!TitleIsOpen()) {
        // Counted from confirmAfter_, so 31.5 game seconds after EndRun in all. failed_ goes up
        // even if the run itself was cleared, which makes ExitStatus 1.
        if (now - confirmAfter_ > LeaveResultSeconds) {
            std::printf("level %d: failed, no way back to the title: '%s' is not shown\n", level_,
                        confirmButton_.c_str());
            std::fflush(stdout);
            ++failed_;
            phase_ = Phase::Done;
            return;
        }
        // The button may not be drawn yet in the frame the result appears: tap again now
        // and then until the title is back.
        Tap(confirmButton_);
        waitFrames_ = 20;
        return;
    }
    if (level_ < lastLevel_) {
        ++level_;
        phase_ = Phase::Title;
    } else {
        if (validating_) std::printf("levels: %d clear, %d failed\n", cleared_, failed_);
        std::fflush(stdout);
        phase_ = Phase::Done;
    }
}

// Rebuilds the zones and their names from the living pieces under the ground and their direct
// children. Without a game or a ground the list stays empty, and Steer asks again on the next
// running frame.
void Autopilot::ReadCourse() {
    zones_.clear();
    zoneNames_.clear();
    const GameManager* game = GameManager::Instance();
    const GroundManager* ground = game ? game->groundManager.Get() : nullptr;
    if (!ground) return;
    struct Found {
        PlannedZone zone;
        std::string name;
    };
    std::vector<Found> found;
    for (engine::Transform* piece : ground->GetTransform().Children()) {
        if (!piece->GetSceneObject().IsAlive()) continue;
        for (engine::Transform* child : piece->Children()) {
            engine::SceneObject& object = child->GetSceneObject();
            const auto* course = object.GetComponent<CourseZone>();
            const auto* box = object.GetComponent<engine::BoxCollider>();
            if (!course || !box || !object.IsAlive()) continue;
            // The collider is given in the object's own space, while planning uses world units. A
            // centre at z 20 with a scaled length of 4 becomes zMin 18 and zMax 22, and a width of
            // 2 becomes a halfWidth of 1.
            const engine::Vec3 centre = child->TransformPoint(box->Center());
            const engine::Vec3 size = box->Size() * child->LossyScale();
            PlannedZone zone{course->Kind(), centre.x, size.x * 0.5f, centre.z - size.z * 0.5f,
                             centre.z + size.z * 0.5f, 0};
            found.push_back({zone, piece->GetSceneObject().Name() + "/" + object.Name()});
        }
    }
    // The planner and reach_ both need the zones in order of zMin. Zones with an equal start keep
    // the order they were found in.
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.zone.zMin < b.zone.zMin; });
    constexpr int Ice = static_cast<int>(Ostrel::HyperCasualGame::Phase::Ice);
    int iceStoppers = 0;
    for (Found& f : found) {
        // Numbered after the sort so that the count follows the course; zones that do not stop ice
        // keep 0.
        if (f.zone.kind.stops[Ice]) f.zone.obstacleNumber = ++iceStoppers;
        // Both lists grow together, because FailedAt uses one index for a zone and its name.
        zones_.push_back(f.zone);
        zoneNames_.push_back(std::move(f.name));
    }
    reach_.Reset(zones_);
}

// The ways a run can end are checked first, the clear before the others. The time limit comes
// before the idle check, so a character that stays idle is still timed out.
void Autopilot::Steer() {
    GameManager* game = GameManager::Instance(game_);
    GameActor* actor = game ? game->Player() : nullptr;
    if (!actor) return;

    if (heard_.cleared) {
        EndRun(fmt::format("level {}: clear, score {}", level_, game->Score), true);
        return;
    }
    if (heard_.resultShown) {
        EndRun(fmt::format("level {}: failed at {}", level_, FailedAt()), false);
        return;
    }
    if (TitleIsOpen()) {
        EndRun(fmt::format("level {}: failed at {}, and the run ended without its result", level_,
                           stoppedAt_.empty() ? FailedAt() : stoppedAt_),
               false);
        return;
    }
    if (engine_.Clock().time - runStarted_ > LevelTimeLimit) {
        EndRun(fmt::format("level {}: failed at timeout", level_), false);
        return;
    }
    if (!heard_.running) {
        Release();
        return;  // not started yet, or the run has ended and its result is on the way
    }
    if (zones_.empty()) {
        ReadCourse();
        planned_ = false;
    }

    const engine::Vec3 position = actor->GetTransform().Position();
    const float degrees = heard_.temperature;
    // A zone stays the next one until the character's back edge is past its end: with a half width
    // of 0.5, a zone ending at 22 is dropped once position.z exceeds 22.5.
    PlanKey key{reach_.FirstNotEndedBefore(position.z - planner_.actorHalfWidth), degrees, heard_.goaled};
    // Entering a row changes what may be chosen, so the row's start counts too.
    const bool inside =
        key.nextZone < zones_.size() && position.z + planner_.actorHalfWidth > zones_[key.nextZone].zMin;
    // Folds the inside flag into the index. With 10 zones, nearing zone 3 gives 3 and being in it
    // gives 13, so the key differs and a new plan is made.
    if (inside) key.nextZone += zones_.size();
    if (!planned_ || !(key == planKey_)) {
        lane_ = planner_.Choose(zones_, position.z, degrees, lane_, heard_.goaled).lane;
        planKey_ = key;
        planned_ = true;
    }

    const float error = planner_.laneX[static_cast<size_t>(lane_)] - position.x;
    // Close enough: a finger already down is held nearer than it takes to put one down.
    if (std::abs(error) < (pressed_ ? 0.02f : 0.05f)) return;
    auto& input = engine_.Service<engine::InputSystem>();
    const engine::DeviceInfo& device = engine::DeviceInfo::Current();
    const float width = static_cast<float>(device.screenWidth);
    if (!pressed_) {
        pointer_ = engine::Vec2(width * 0.5f, static_cast<float>(device.screenHeight) * 0.35f);
        input.PointerMove(Finger, pointer_.x, pointer_.y);
        input.PointerDown(Finger, pointer_.x, pointer_.y);
        pressed_ = true;
        // The first travel must clear the drag threshold before drags count.
        pointer_.x += error > 0 ? DragStartPixels : -DragStartPixels;
        input.PointerMove(Finger, pointer_.x, pointer_.y);
        return;
    }
    const float step = std::clamp(error * PixelsPerUnitGuess, -MaxStepPixels, MaxStepPixels);
    // Keeps the finger 60 pixels from both sides: on a screen 1080 wide it stays between 60 and
    // 1020.
    if (pointer_.x + step < 60.0f || pointer_.x + step > width - 60.0f) {
        Release();  // lift the finger and put it down again near the middle next frame
        return;
    }
    pointer_.x += step;
    input.PointerMove(Finger, pointer_.x, pointer_.y);
}

void Autopilot::Release() {
    if (!pressed_) return;
    engine_.Service<engine::InputSystem>().PointerUp(Finger, pointer_.x, pointer_.y);
    pressed_ = false;
}

// The finger is lifted first because Confirm taps with the same pointer id, which must not still
// be down from steering.
void Autopilot::EndRun(const std::string& line, bool cleared) {
    Release();
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    (cleared ? cleared_ : failed_)++;
    // After a failure the stored level stays; the next level is set before the title opens.
    if (validating_ && level_ < lastLevel_) SetStoredLevel(level_ + 1);
    confirmButton_ = cleared ? "ConfirmButton" : "BackToTitleButton";
    phase_ = Phase::Confirming;
    // A moment to read the result, as a player would (and long enough to film it).
    confirmAfter_ = engine_.Clock().time + ReadingSeconds;
}

// Only presses; the release is left to the next BeforeFrame, at the stored place, since the button
// may have gone by then.
bool Autopilot::Tap(std::string_view button) {
    const std::optional<engine::Vec2> at = FindShownButton(engine_, button);
    if (!at) return false;
    auto& input = engine_.Service<engine::InputSystem>();
    tapAt_ = *at;
    input.PointerMove(Finger, at->x, at->y);
    input.PointerDown(Finger, at->x, at->y);
    releaseTap_ = true;
    return true;
}

// Names the first obstacle within 1.5 units of the character along the course: one from 18 to 19
// matches z from 16.5 to 20.5. The lane is not looked at. With no player, z is taken as 0.
std::string Autopilot::FailedAt() const {
    GameManager* game = GameManager::Instance();
    const float z = game && game->Player() ? game->Player()->GetTransform().Position().z : 0.0f;
    for (size_t i = 0; i < zones_.size(); ++i) {
        const PlannedZone& zone = zones_[i];
        if (zone.kind.IsObstacle() && z >= zone.zMin - 1.5f && z <= zone.zMax + 1.5f) {
            const std::string& name = zoneNames_[i];
            const std::string kind = name.substr(name.rfind('/') + 1);
            return fmt::format("{} ({})", kind, name);
        }
    }
    return "an unknown zone";
}

}  // namespace app
