// GameSession: one run of the game as the command line asks for it, frame by frame.
//
// Start makes the engine and its host (through the given factory: a window, headless, or
// the browser's page), builds the game scene and the automation; the host's loop then asks
// KeepRunning before each frame; Finish reports and keeps the progress. The desktop runs
// the three in one call (Run); the browser's animation frames drive them one by one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"
#include "app/PlayMomentReporter.h"
#include "engine/replay/Replay.h"

namespace engine {
class Engine;
class Host;
class ReplayPlayer;
}  // namespace engine

namespace app {

class Autopilot;
class DataFolder;
class RunEndWatch;
class SaveNotice;
class ScriptRunner;
struct Script;
class StartWatch;
class TraceWriter;

class GameSession {
public:
    using HostFactory = std::function<std::unique_ptr<engine::Host>(engine::Engine&, const Options&)>;

    explicit GameSession(Options options);
    // Start, the host's loop and Finish. An exception that reaches the loop, or
    // `interrupted` turning true (a signal), ends the run there: said once, the progress
    // kept, the status non-zero. Returns the process's exit status.
    int Run(const HostFactory& makeHost, const std::function<bool()>& interrupted = {});
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // False when the run cannot start; the reason has been said and Finish gives the status.
    bool Start(const HostFactory& makeHost);
    // Checked before each frame: false once the run is over (script or autopilot done,
    // game-time limit reached, script failed).
    bool KeepRunning();
    // Runs `step`, a part of the loop for a host whose frames the platform drives (the
    // browser's animation frames): an exception that escapes it ends the run as one that
    // reaches Run's loop does. False once the run is over.
    bool Guard(const std::function<bool()>& step);
    // Ends the run: says what went wrong, flushes the store. The process's exit status.
    int Finish();

    engine::Host& Host() const { return *host_; }
    // The run so far as a replay: from its first frame to the last one stepped.
    engine::Replay Recording() const;

    // Beside a trace, a failed run's replay: TRACE.replay.
    static std::string ReplayBesideTrace(const std::string& tracePath) { return tracePath + ".replay"; }

private:
    // The run was stopped by `what`: says so; Finish still keeps the progress, and fails.
    void Abort(const std::string& what);
    // Before the game is built: the replay fits this build, its progress is stored.
    bool PrepareReplay();
    // At the end: the replay's end compared, the recording written where asked. The status.
    int KeepReplay(bool failed);
    // The script named by the options, read and checked against them; false once said why.
    bool ReadScript(Script& script);
    void RefuseScript(const std::string& problem);

    Options options_;
    int startStatus_ = 0;
    double limit_ = 0.0;
    bool cutOff_ = false;       // the game-time limit ended the run
    bool startFailed_ = false;  // no screen opened in time
    bool dialogsCatalogued_ = true;  // every dialog the game registers has its catalogue line
    bool aborted_ = false;      // an exception ended the loop
    std::unique_ptr<TraceWriter> trace_;
    // Outlives the engine: a temporary data folder goes only after the last save.
    std::unique_ptr<DataFolder> data_;
    std::unique_ptr<SaveNotice> notice_;
    std::unique_ptr<StartWatch> startWatch_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::Host> host_;
    std::unique_ptr<ScriptRunner> runner_;
    std::unique_ptr<Autopilot> autopilot_;
    std::unique_ptr<PlayMomentReporter> moments_;
    std::uint32_t seed_ = 0;
    std::string progress_;                 // the stored progress the run started from
    int startLevel_ = 0;
    std::optional<engine::Replay> replay_;  // what --replay plays
    std::unique_ptr<engine::ReplayPlayer> player_;
    std::unique_ptr<RunEndWatch> endWatch_;
};

}  // namespace app
