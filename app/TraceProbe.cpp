/*
 * Records a running game as trace lines, in two ways. Things that leave no state behind, such as
 * zone contacts, label changes, opened links and log lines, are written the moment they happen,
 * from the hooks and subscriptions that Attach installs. The rest is compared at the end of each
 * frame with the value last written, and only a difference makes a line. Run events bridge the
 * two: their handlers store into `run_`, and WatchRun compares that copy later. Attach has to come
 * before anything is written, and Detach ends it.
 */
#include "app/TraceProbe.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/EventHub.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/platform/OpenUrl.h"
#include "engine/uikit/TextLabel.h"
#include "game/GameManager.h"
#include "game/HcgPlayerData.h"
#include "game/RunEvents.h"
#include "game/actor/GameActor.h"
#include "game/temperature/TempManager.h"
#include "game/zones/CourseZone.h"
#include "presentation/dialogs/HcgResultModal.h"
#include "presentation/overlay/ResultViewLayout.h"
#include "shell/AudioManager.h"
#include "ui/dialogs/BaseModal.h"
#include "ui/dialogs/ModalManager.h"
#include "ui/views/BaseView.h"
#include "ui/views/ViewManager.h"

namespace app {

using Ostrel::HyperCasualGame::ActorStateChanged;
using Ostrel::HyperCasualGame::GameActor;
using Ostrel::HyperCasualGame::GameManager;
using Ostrel::HyperCasualGame::PhaseChanged;
using Ostrel::HyperCasualGame::RunCleared;
using Ostrel::HyperCasualGame::RunReset;
using Ostrel::HyperCasualGame::ScoreChanged;
using Ostrel::HyperCasualGame::TempManager;
using Ostrel::HyperCasualGame::ZoneEntered;

// Takes the class of the actual object, not of the reference, and keeps what follows the last
// "::", so "Ostrel::BaseView" gives "BaseView". A name without "::" is returned whole.
std::string ShortTypeName(const engine::Component& component) {
    std::string name = engine::TypeName(typeid(component));
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

namespace {

const char* PhaseName(Ostrel::HyperCasualGame::Phase phase) {
    // Indexed by the enum's value, so this order must follow that of Phase, and a phase added
    // there needs a name here.
    static const char* names[] = {"ice", "water", "cloud"};
    return names[static_cast<int>(phase)];
}

// A label that belongs to a view or a dialog (not the HUD or the gauge).
bool InViewOrDialog(const engine::TextLabel& label) {
    const engine::SceneObject& object = label.GetSceneObject();
    // Dormant template copies are not on screen.
    if (!object.ActiveInHierarchy()) return false;
    return object.GetComponentInParent<Ostrel::BaseView>() ||
           object.GetComponentInParent<Ostrel::BaseModal>();
}

}  // namespace

TraceProbe::TraceProbe(engine::Engine& engine) : EngineService(engine) {}

TraceProbe::~TraceProbe() { Detach(); }

template <class Event>
void TraceProbe::Hear(std::function<void(const Event&)> handler) {
    // The subscription lasts as long as its entry in the list, which Detach clears.
    subscriptions_.push_back(
        GetEngine().Service<engine::EventHub>().Subscribe<Event>("TraceProbe", std::move(handler)));
}

void TraceProbe::Attach(TraceWriter& writer) {
    // Set before any hook goes in: the log sink can be called from another thread as soon as it is
    // installed, and it writes through this pointer.
    writer_ = &writer;
    previousObserver_ = engine::TextLabel::SetObserver([this](const engine::TextLabel& label) {
        // Only the trace line is filtered; the observer that was there before still hears of every
        // label.
        if (InViewOrDialog(label))
            Write("label", {{"name", label.GetSceneObject().Name()}, {"text", label.Text()}});
        if (previousObserver_) previousObserver_(label);
    });
    // Called under the log's lock, from any thread; the sink it replaced still shows the line.
    previousSink_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
        previousSink_(level, text);
        // Nothing called from here may write to the log, since this already runs inside a log call
        // that holds the lock.
        Write("log",
              {{"level", level == engine::LogLevel::Error ? "error" : "info"}, {"text", std::string(text)}});
    });
    Hear<ZoneEntered>([this](const ZoneEntered& entered) {
        Write("contact",
              {{"zone", ShortTypeName(entered.zone)}, {"object", entered.zone.GetSceneObject().Name()}});
    });
    // From here on the run handlers only store. If the score goes from 1 to 2 to 3 within a frame,
    // the trace gets a single line with 3.
    Hear<ActorStateChanged>(
        [this](const ActorStateChanged& change) { run_.actorState = static_cast<int>(change.state); });
    Hear<PhaseChanged>([this](const PhaseChanged& change) {
        run_.hasTemperature = true;
        run_.temperature = change.temperature.Temperature();
        run_.phase = change.temperature.CurrentPhase();
    });
    Hear<ScoreChanged>([this](const ScoreChanged& change) { run_.score = change.score; });
    Hear<RunReset>([this](const RunReset&) { run_.cleared = false; });
    Hear<RunCleared>([this](const RunCleared&) { run_.cleared = true; });
    previousOpener_ = engine::SetUrlOpener([this](std::string_view url) {
        Write("url", {{"url", std::string(url)}});
        if (previousOpener_) previousOpener_(url);
    });
}

void TraceProbe::Detach() {
    // Makes a second call harmless, as when the destructor follows an explicit Detach.
    if (!writer_) return;
    subscriptions_.clear();
    // Each hook gets back what Attach found there, so a hook that someone else installed on top of
    // the probe's must be removed before this runs, or it is lost. `writer_` is cleared last,
    // because the hooks write through it until they are gone.
    engine::SetUrlOpener(std::move(previousOpener_));
    engine::Log::SetSink(std::move(previousSink_));
    engine::TextLabel::SetObserver(std::move(previousObserver_));
    writer_ = nullptr;
}

void TraceProbe::Write(const char* event, const nlohmann::ordered_json& fields) {
    const auto& clock = GetEngine().Clock();
    // Stamped with the clock's time plus the length of the current frame: 2.00 and 0.02 give 2.02.
    // `writer_` is not tested here, so callers must run between Attach and Detach.
    writer_->Write(clock.frameCount, clock.time + clock.deltaTime, event, fields);
}

void TraceProbe::EndOfFrame() {
    if (!writer_) return;
    if (Ostrel::BaseView* view = Ostrel::ViewManager::CurrentView(); view && view->IsActiveView) {
        // Names are made only when another view comes up.
        if (view != shownView_.Get()) {
            shownView_ = engine::Ref<engine::Component>(view);
            const std::string name = ShortTypeName(*view);
            // Another view object of the same class brings no second line.
            if (name != view_) Write("view", {{"name", view_ = name}});
        }
    }
    WatchDialogs();
    WatchRun();
}

void TraceProbe::WatchDialogs() {
    // Closed dialogs go first. The map is keyed by address, and a new dialog may get the address
    // of a destroyed one; with the old entry still there it would be taken for known and never
    // written. It also puts "dialog-closed" before "dialog-open" when one replaces the other
    // within a frame.
    for (auto it = dialogs_.begin(); it != dialogs_.end();) {
        if (it->second.first) {
            ++it;
            continue;
        }
        // The name was stored at opening, because the dialog can no longer be asked for it.
        Write("dialog-closed", {{"name", it->second.second}});
        it = dialogs_.erase(it);
    }
    Ostrel::ModalManager::ForEachOpened([this](Ostrel::BaseModal& modal) {
        if (dialogs_.count(&modal)) return;
        const std::string name = ShortTypeName(modal);
        dialogs_.emplace(&modal, std::make_pair(engine::Ref<engine::Component>(modal), name));
        Write("dialog-open", {{"name", name}});
        // Written once, when the dialog is first seen, with its labels as they stand at the end of
        // that frame.
        if (auto* result = dynamic_cast<Ostrel::HcgResultModal*>(&modal)) {
            Write("result", {{"text", result->resultLabel ? result->resultLabel->Text() : ""},
                             {"score", run_.score},
                             {"newRecord", result->newRecordLabel &&
                                               result->newRecordLabel->GetSceneObject().ActiveSelf()}});
        }
    });
}

void TraceProbe::WatchRun() {
    if (GameManager* game = GameManager::Instance()) {
        // Happens once per probe. If there is no player yet, the actor's state and the temperature
        // come from the events alone.
        if (!run_.seen) {
            // What the run held before its first event; from here on the events tell.
            run_.seen = true;
            run_.score = game->Score;
            if (const GameActor* actor = game->Player()) {
                run_.actorState = static_cast<int>(actor->State());
                if (const TempManager* t = actor->GetGameActorComponent<TempManager>()) {
                    run_.temperature = t->Temperature();
                    run_.phase = t->CurrentPhase();
                    run_.hasTemperature = true;
                }
            }
        }
        if (const GameActor* actor = game->Player()) {
            // `actorState_` starts at -1, which is no real state, so the first one is written even
            // when it is 0. The other remembered values start out of range for the same reason.
            if (const int state = run_.actorState; state != actorState_) {
                static const char* names[] = {"Idle", "Running", "Goal"};
                actorState_ = state;
                // The names follow the order of the state's values; the clamp keeps the index
                // inside the table, so anything above 2 reads as "Goal".
                Write("actor", {{"state", names[std::clamp(state, 0, 2)]}});
            }
            // Sideways moves, in half units: enough to see a drag steer, few lines.
            const float x = std::round(actor->GetSceneObject().GetTransform().Position().x * 2.0f) / 2.0f;
            if (x != steeredTo_) Write("steer", {{"x", steeredTo_ = x}});
            // The unrounded temperature is compared and the rounded one written, so 0.451 followed
            // by 0.452 makes two lines that both say 0.45.
            if (run_.hasTemperature && run_.temperature != temperature_) {
                temperature_ = run_.temperature;
                Write("phase", {{"value", std::round(static_cast<double>(temperature_) * 100.0) / 100.0},
                                {"phase", PhaseName(run_.phase)}});
            }
        }
        if (run_.score != score_) Write("score", {{"value", score_ = run_.score}});
    }
    if (engine::Camera* main = engine::Camera::Main()) {
        // The brain is looked up again only when the main camera changes or none is held, not in
        // every frame.
        if (main != brainOf_.Get() || !brain_) {
            brainOf_ = engine::Ref<engine::Component>(main);
            brain_ = main->GetSceneObject().GetComponent<engine::CameraBrain>();
        }
        if (engine::CameraBrain* brain = brain_.Get()) {
            if (engine::VirtualCamera* live = brain->ActiveVirtualCamera()) {
                const std::string& name = live->GetSceneObject().Name();
                if (name != camera_) Write("camera", {{"name", camera_ = name}});
            }
        }
    }
    if (const int level = Ostrel::HcgPlayerData::Instance().level; level != level_)
        Write("level", {{"value", level_ = level}});
    // Follows the flag both ways: a reset sets it back without a line, so that the next clear can
    // write its banner.
    if (run_.cleared != bannerWritten_) {
        bannerWritten_ = run_.cleared;
        if (auto* banner = Ostrel::HyperCasualGame::ResultViewLayout::InstanceIfAny(); banner && run_.cleared)
            Write("banner", {{"text", banner->label ? banner->label->Text() : ""}});
    }
    if (Ostrel::AudioManager::InstanceIfAny()) {
        // Volume 0 is written too at the first look, as it differs from the starting -1.
        if (const int volume = Ostrel::AudioManager::Volume(); volume != volume_)
            Write("volume", {{"level", volume_ = volume}});
    }
}

}  // namespace app
