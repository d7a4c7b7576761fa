// TraceProbe: watches the running game and writes every change to the trace.
//
// It hears the run on the engine's event hub (zone contacts, the temperature, the score)
// and the events that leave no state behind (text label changes in views and dialogs,
// opened links, log lines), and at the end of each frame writes what changed of what the
// game shows — the view, the dialogs, the actor, the phase, the camera, the score, the
// level, the banner, the result and the volume. At the end of each run, and on request every
// N fixed ticks, it writes the run's state hash (RunStateHash). It only reads: a traced run
// plays exactly as an untraced one.
#pragma once

#include <string>
#include <unordered_map>

#include "app/TraceWriter.h"
#include "engine/core/EngineService.h"
#include "engine/core/EventHub.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/platform/OpenUrl.h"
#include "engine/uikit/TextLabel.h"
#include "game/temperature/TempManager.h"

namespace engine {
class CameraBrain;
class Component;
class SceneObject;
}  // namespace engine

namespace app {

class TraceProbe final : public engine::EngineService {
public:
    explicit TraceProbe(engine::Engine& engine);
    ~TraceProbe() override;

    // Starts writing to `writer` (which must outlive the probe's use): installs the probe as
    // the text-label observer, the log sink and the URL opener, each chained to what it replaces.
    // `stateHashEveryTicks` > 0: a state line after every that many fixed ticks too.
    void Attach(TraceWriter& writer, int stateHashEveryTicks = 0);
    // Puts back what Attach replaced, in reverse order; the destructor does it too.
    void Detach();

    void FixedStep(float fixedDeltaTime) override;
    void EndOfFrame() override;

private:
    void Write(const char* event, const nlohmann::ordered_json& fields);
    void WatchDialogs();
    void WatchRun();
    void WriteState(nlohmann::ordered_json fields);

    TraceWriter* writer_ = nullptr;
    engine::TextLabel::Observer previousObserver_;
    engine::Log::Sink previousSink_;
    engine::UrlOpener previousOpener_;
    std::string view_;
    engine::Ref<engine::Component> shownView_;  // the view whose name view_ holds
    std::unordered_map<const engine::Component*, std::pair<engine::Ref<engine::Component>, std::string>>
        dialogs_;
    int actorState_ = -1;
    float temperature_ = -1e9f;
    float steeredTo_ = -1e9f;  // the character's x, in half units
    std::string camera_;
    engine::Ref<engine::Component> brainOf_;  // the main camera brain_ belongs to
    engine::Ref<engine::CameraBrain> brain_;
    int score_ = -1;
    int level_ = -1;
    int volume_ = -1;
    bool bannerShown_ = false;

    // The run as its events left it.
    struct Run {
        bool seen = false;  // the run controller has been read once
        int score = 0;
        bool hasTemperature = false;
        float temperature = 0.0f;
        Ostrel::HyperCasualGame::Phase phase = Ostrel::HyperCasualGame::Phase::Water;
    };
    Run run_;
    int stateHashEvery_ = 0;
    int ticks_ = 0;
    int runLevel_ = 0;           // the level the current run was started at
    const char* runEnded_ = nullptr;  // "clear" or "failed" in the frame the run ended
    engine::Subscription onZone_;
    engine::Subscription onPhase_;
    engine::Subscription onScore_;
    engine::Subscription onStarted_;
    engine::Subscription onCleared_;
    engine::Subscription onFailed_;
};

// The class name without its namespaces: "TitleView".
std::string ShortTypeName(const engine::Component& component);

}  // namespace app
