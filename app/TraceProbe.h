// TraceProbe: watches the running game and writes every change to the trace.
//
// It hears the run on the engine's event hub (zone contacts, the character's state, the
// temperature, the score, the clear) and the events that leave no state behind (text label
// changes in views and dialogs, opened links, log lines), and at the end of each frame
// writes what changed of what the game shows — the view, the dialogs, the actor, the
// phase, the camera, the score, the level, the banner, the result and the volume. It only
// reads: a traced run plays exactly as an untraced one.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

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
    void Attach(TraceWriter& writer);
    // Puts back what Attach replaced, in reverse order; the destructor does it too.
    void Detach();

    void EndOfFrame() override;

private:
    template <class Event>
    void Hear(std::function<void(const Event&)> handler);
    void Write(const char* event, const nlohmann::ordered_json& fields);
    void WatchDialogs();
    void WatchRun();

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
    bool bannerWritten_ = false;  // since the last reset

    // The run as its events left it.
    struct Run {
        bool seen = false;  // the run controller has been read once
        int actorState = 0;
        int score = 0;
        bool hasTemperature = false;
        float temperature = 0.0f;
        Ostrel::HyperCasualGame::Phase phase = Ostrel::HyperCasualGame::Phase::Water;
        bool cleared = false;  // since the last reset: the banner is up
    };
    Run run_;
    std::vector<engine::Subscription> subscriptions_;
};

// The class name without its namespaces: "TitleView".
std::string ShortTypeName(const engine::Component& component);

}  // namespace app
