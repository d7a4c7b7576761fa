/*
 * Takes one run from its options to the process's exit status. Run guards Start, which checks what
 * was asked for and builds the engine, host and scene in a fixed order, and then has the host ask
 * KeepRunning before each frame until it answers false. Refusals set startStatus_, while later
 * trouble sets flags such as aborted_, cutOff_ and startFailed_. Finish weighs them into one
 * status and, when there was a host, also keeps the replay, closes the trace and flushes the
 * stored progress.
 */
#include "app/GameSession.h"

#include <cstdio>
#include <ctime>
#include <utility>

#include "app/Autopilot.h"
#include "app/DataFolder.h"
#include "app/RunReplay.h"
#include "app/SaveNotice.h"
#include "app/ScriptRunner.h"
#include "app/StartWatch.h"
#include "app/TraceProbe.h"
#include "app/TraceWriter.h"
#include "content/GameScene.h"
#include "engine/assets/AssetRoots.h"
#include "engine/assets/Assets.h"
#include "engine/backend/Host.h"
#include "engine/core/Engine.h"
#include "engine/core/Excerpt.h"
#include "engine/core/FaultBoundary.h"
#include "engine/core/Random.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/WebViewSystem.h"
#include "engine/replay/ReplayPlayer.h"
#include "engine/replay/ReplayRecorder.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Prefs.h"
#include "game/HcgPlayerData.h"

namespace app {

namespace {

// Headless runs without a script or the autopilot stop here unless told otherwise.
constexpr double DefaultHeadlessSeconds = 10.0;

}  // namespace

GameSession::GameSession(Options options)
    : options_(std::move(options)),
      trace_(std::make_unique<TraceWriter>()),
      data_(std::make_unique<DataFolder>()),
      startWatch_(std::make_unique<StartWatch>()) {}

GameSession::~GameSession() {
    // The probe chained its observers to the host's: it gives them back before the host goes.
    if (engine_)
        if (TraceProbe* probe = engine_->FindService<TraceProbe>()) probe->Detach();
}

// Finish stands outside Guard, so it runs after a refusal, an exception and a normal end alike.
// The signal is looked at between frames, so the frame under way completes first; an empty
// interrupted means no such check.
int GameSession::Run(const HostFactory& makeHost, const std::function<bool()>& interrupted) {
    Guard([&] {
        if (!Start(makeHost)) return false;
        host_->Run([&] {
            if (!interrupted || !interrupted()) return KeepRunning();
            Abort("interrupted by a signal");
            return false;
        });
        return false;
    });
    return Finish();
}

// Turns an exception into a stopped run: the message is printed, aborted_ is set, and false tells
// the caller to stop.
bool GameSession::Guard(const std::function<bool()>& step) {
    try {
        return step();
    } catch (...) {
        Abort(engine::DescribeCurrentException());
        return false;
    }
}

void GameSession::RefuseScript(const std::string& problem) {
    std::fprintf(stderr, "phase-runner: %s: line %s\n", engine::Excerpt(options_.scriptPath, 200).c_str(),
                 problem.c_str());
    startStatus_ = 2;
}

bool GameSession::ReadScript(Script& script) {
    std::string text;
    std::string problem;
    if (!engine::ReadWholeFile(options_.scriptPath, text, &problem)) {
        std::fprintf(stderr, "phase-runner: cannot read the script: %s\n", engine::Excerpt(problem, 300).c_str());
        startStatus_ = 2;
        return false;
    }
    script = ParseScript(text);
    if (script.error.empty() && options_.autopilot) script.error = CheckWatchOnly(script);
    if (script.error.empty() && options_.scriptFromLink) script.error = CheckLinkScript(script);
    if (!script.error.empty()) {
        RefuseScript(script.error);
        return false;
    }
    return true;
}

// Returns false with the reason already told and startStatus_ set. The script, replay file, trace
// and data folder are settled before the engine is made, so a refusal there leaves no engine for
// Finish to end.
bool GameSession::Start(const HostFactory& makeHost) {
    Script script;
    if (!options_.scriptPath.empty() && !ReadScript(script)) return false;
    if (!options_.replayPath.empty()) {
        engine::ReplayDecoding decoded = engine::ReadReplayFile(options_.replayPath);
        if (!decoded.replay) {
            std::fprintf(stderr, "phase-runner: cannot play the replay '%s': %s\n",
                         engine::Excerpt(options_.replayPath, 200).c_str(), decoded.error.c_str());
            startStatus_ = 2;
            return false;
        }
        if (const std::string misfit = CheckReplayVersion(*decoded.replay); !misfit.empty()) {
            std::fprintf(stderr, "phase-runner: will not play the replay '%s': %s\n",
                         engine::Excerpt(options_.replayPath, 200).c_str(), misfit.c_str());
            startStatus_ = 2;
            return false;
        }
        replay_ = std::move(decoded.replay);
    }
    if (!options_.tracePath.empty() && !trace_->Open(options_.tracePath)) {
        std::fprintf(stderr, "phase-runner: cannot write the trace '%s'\n",
                     engine::Excerpt(options_.tracePath, 200).c_str());
        startStatus_ = 2;
        return false;
    }
    if (!options_.assetsDir.empty()) engine::AssetRoots::Set({options_.assetsDir});
    // Must come before the progress is read or restored below, as it picks the folder that holds
    // it. A problem stops a headless run with status 2; in a window the game goes on and
    // SaveNotice is given the text.
    const std::string dataProblem = data_->Prepare(options_);
    if (!dataProblem.empty()) {
        std::fprintf(stderr, "phase-runner: progress will not be kept: %s\n", dataProblem.c_str());
        if (options_.headless) {
            startStatus_ = 2;
            return false;
        }
    }
    // Headless, nobody reads a dialog: the log line and the exit status tell.
    if (!options_.headless) notice_ = std::make_unique<SaveNotice>(dataProblem);
    // A replay's own seed wins over one from the options, and the clock is used only without
    // either. The value is kept because Recording writes it into the new replay.
    seed_ = replay_          ? replay_->seed
            : options_.seed ? *options_.seed
                            : static_cast<std::uint32_t>(std::time(nullptr));
    // Seeded before the scene is built, so that random draws made while building it repeat with
    // the seed too.
    engine::Random::InitState(seed_);

    engine_ = std::make_unique<engine::Engine>();
    engine::DeviceInfo& device = engine::DeviceInfo::Current();
    device.appVersion = PR_VERSION;
    device.productName = "Phase Runner";
    if (replay_ && !PrepareReplay()) return false;
    // Taken now, after a replay's progress was restored, because play changes the stored progress
    // while a recording has to carry what the run began with.
    progress_ = ProgressText();
    startLevel_ = Ostrel::HcgPlayerData::Instance().level;
    // Always on: a run that fails leaves its replay beside its trace, asked or not.
    engine_->Service<engine::ReplayRecorder>();
    endWatch_ = std::make_unique<RunEndWatch>(engine_->Service<engine::EventHub>());
    host_ = makeHost(*engine_, options_);
    if (!host_) {
        startStatus_ = 1;  // the host has said why
        return false;
    }
    // Known only now: the host brings the web view, if there is one.
    if (!engine_->Service<engine::WebViewSystem>().HasNativeViews()) {
        if (const std::string problem = CheckWithoutWebView(script); !problem.empty()) {
            RefuseScript(problem);
            // Finish tells a refused start by the missing host. With it still there, Finish would
            // go on to the end-of-run steps and the status 2 set by RefuseScript would be lost.
            host_.reset();
            return false;
        }
    }
    // Attached after the host is made, because the probe chains its observers to the host's.
    if (trace_->IsOpen()) engine_->Service<TraceProbe>().Attach(*trace_, options_.stateHashEvery);
    moments_ = std::make_unique<PlayMomentReporter>(engine_->Service<engine::EventHub>());

    // A headless run must take the same frames every time, whatever the disk does; so must
    // a replay, in a window too.
    if (options_.headless || replay_) engine::Assets::Catalogue().loadInBackground = false;
    // A false result does not stop the start; Finish turns it into exit status 1 if nothing else
    // has failed.
    dialogsCatalogued_ = content::BuildGameScene();

    if (!options_.scriptPath.empty()) runner_ = std::make_unique<ScriptRunner>(*engine_, *host_, std::move(script));
    if (options_.autopilot) autopilot_ = std::make_unique<Autopilot>(*engine_, options_);
    if (replay_) {
        player_ = std::make_unique<engine::ReplayPlayer>(*engine_, replay_->input, [this](const engine::LoggedScreen& screen) {
            host_->PlayScreen(screen.width, screen.height, screen.insets);
        });
    }

    limit_ = options_.maxSeconds;
    // Applies only when nothing else would end a headless run. With a script, the autopilot or a
    // replay there is no limit unless one was given, and the same goes for a window.
    if (limit_ <= 0 && options_.headless && !runner_ && !autopilot_ && !player_) limit_ = DefaultHeadlessSeconds;
    return true;
}

// The first reason to stop wins and decides which flag Finish sees: with a failed start and a
// reached limit in the same frame, only startFailed_ is set.
bool GameSession::KeepRunning() {
    if (!trace_->Error().empty()) return false;
    // Before the limit: a plain headless run's limit is as long as a start may take.
    if ((options_.headless || autopilot_) && !startWatch_->Check(engine_->Clock().time)) {
        startFailed_ = true;
        return false;
    }
    // Frame time, so a run held by a pause dialog still meets its limit.
    if (limit_ > 0 && engine_->Clock().frameTime >= limit_) {
        cutOff_ = true;
        return false;
    }
    if (notice_) notice_->BeforeFrame();
    if (runner_) {
        // Beside the autopilot a script only watches (screenshots, waits): the run
        // ends with the autopilot, or at the script's quit.
        runner_->BeforeFrame();
        // A script error stops the run even beside the autopilot; a script that has merely
        // finished stops it only when alone.
        if (!runner_->Error().empty() || (runner_->Finished() && !autopilot_)) return false;
    }
    if (autopilot_) {
        autopilot_->BeforeFrame();
        if (autopilot_->Finished()) return false;
    }
    if (player_ && !player_->BeforeFrame()) return false;
    return true;
}

// The content is checked before the progress is restored, so a replay that does not fit leaves the
// stored progress as it was.
bool GameSession::PrepareReplay() {
    const auto refuse = [&](const std::string& why) {
        std::fprintf(stderr, "phase-runner: will not play the replay '%s': %s\n",
                     engine::Excerpt(options_.replayPath, 200).c_str(), why.c_str());
        startStatus_ = 2;
        return false;
    };
    if (const std::string misfit = CheckReplayContent(*replay_); !misfit.empty()) return refuse(misfit);
    if (!RestoreProgress(replay_->progress)) return refuse("damaged: the progress it starts from does not read");
    return true;
}

// Joins what Start noted at the beginning (seed, level, progress) with the end state and input log
// as they are now, so it belongs after the last frame.
engine::Replay GameSession::Recording() const {
    engine::Replay replay;
    replay.gameVersion = PR_VERSION;
    replay.contentHash = ContentHash();
    replay.seed = seed_;
    replay.level = startLevel_;
    replay.progress = progress_;
    replay.endState = endWatch_->EndStateText();
    replay.input = engine_->Service<engine::ReplayRecorder>().Log();
    return replay;
}

int GameSession::KeepReplay(bool failed) {
    int status = 0;
    if (player_) {
        const std::string reached = endWatch_->EndStateText();
        // The end states are compared only when all the frames were played; one cut short says
        // little about whether the game behaved the same.
        if (!player_->Finished()) {
            std::fprintf(stderr, "phase-runner: the replay stopped after %lld of its %lld frames\n",
                         static_cast<long long>(player_->Frame()), static_cast<long long>(replay_->frames));
            status = 1;
        } else if (reached != replay_->endState) {
            std::fprintf(stderr, "phase-runner: the replay ended in another state than it was recorded in: %s, not %s\n",
                         reached.c_str(), replay_->endState.c_str());
            status = 1;
        } else {
            std::fprintf(stderr, "phase-runner: the replay ended as recorded: %s\n", reached.c_str());
        }
    }
    // A path asked for is written whether or not the run failed. Without one, a replay is left
    // beside the trace only for a failed run that is neither a replay nor a level range, and not
    // when the trace path is "-".
    std::string path = options_.recordPath;
    // Its trace shows what went wrong; its replay plays it again.
    const bool besideTrace = path.empty() && failed && !player_ && !options_.levels && !options_.tracePath.empty() &&
                             options_.tracePath != "-";
    if (besideTrace) path = ReplayBesideTrace(options_.tracePath);
    if (path.empty()) return status;
    std::string error;
    if (!engine::WriteReplayFile(path, Recording(), error)) {
        std::fprintf(stderr, "phase-runner: the replay was not kept: %s\n", engine::Excerpt(error, 300).c_str());
        return 1;
    }
    if (besideTrace) std::fprintf(stderr, "phase-runner: the failed run's replay is in %s\n", path.c_str());
    return status;
}

void GameSession::Abort(const std::string& what) {
    std::fprintf(stderr, "phase-runner: the run stopped: %s\n", engine::Excerpt(what, 300).c_str());
    aborted_ = true;
}

int GameSession::Finish() {
    // Covers each start that ended without a host. An exception gives 1 whatever startStatus_
    // holds; a refusal gives the status it set.
    if (!engine_ || !host_) {
        // The store belongs to the engine: without one nothing was opened to flush.
        if (aborted_ && engine_) engine::Prefs::FlushDurably();
        return aborted_ ? 1 : startStatus_;
    }
    int status = 0;
    if (runner_ && !runner_->Error().empty()) {
        std::fprintf(stderr, "phase-runner: %s: %s\n", engine::Excerpt(options_.scriptPath, 200).c_str(),
                     runner_->Error().c_str());
        status = 1;
    }
    if (autopilot_) status = autopilot_->ExitStatus();
    const char* unfinished = autopilot_ && !autopilot_->Finished()             ? "the autopilot"
                             : runner_ && !autopilot_ && !runner_->Finished() ? "the script"
                                                                              : nullptr;
    // Reaching the limit is a normal end when nothing was left to finish: a plain headless run can
    // stop at its 10 seconds with status 0.
    if (cutOff_ && unfinished) {
        std::fprintf(stderr, "phase-runner: stopped by --max-seconds %g before %s had finished\n", limit_, unfinished);
        status = 1;
    }
    // The 2 replaces a 1 set above, and the later checks that only raise a 0 leave it alone.
    if (startFailed_) status = 2;
    // Each has been said as it happened ("callback failed: ..."); the run went on, but failed.
    if (const int faults = engine_->FaultCount(); faults > 0) {
        std::fprintf(stderr, "phase-runner: the run failed: %d callback%s threw\n", faults, faults == 1 ? "" : "s");
        if (status == 0) status = 1;
    }
    if (aborted_ && status == 0) status = 1;
    // Said at start-up; the run went on without the dialogs, but failed.
    if (!dialogsCatalogued_ && status == 0) status = 1;
    // KeepReplay is called in any case and told whether the run has failed so far; its own result
    // counts only while the status is still 0.
    if (const int kept = KeepReplay(status != 0); status == 0) status = kept;
    // Unlike the checks around it, a trace that does not close sets 1 whatever the status was.
    if (!trace_->Close()) {
        std::fprintf(stderr, "phase-runner: %s\n", trace_->Error().c_str());
        status = 1;
    }
    // The store has said what failed; a run that could not keep its progress must not look fine.
    if (!engine::Prefs::FlushDurably() && status == 0) status = 1;
    return status;
}

}  // namespace app
