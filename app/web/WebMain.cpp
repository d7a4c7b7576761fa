// phase-runner on a web page: the page's query becomes the command line (app/web/page.js),
// and the browser's animation frames drive the run.
#include <emscripten.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "app/Options.h"
#include "app/ShownButton.h"
#include "app/web/RunOutcomeReport.h"
#include "engine/backend/WebHost.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/EventHub.h"
#include "engine/replay/Replay.h"
#include "shell/AudioManager.h"
#include "shell/KivAasReference.h"

namespace {

// Set by the page: engine steps per animation frame, so automation need not wait for
// real time (the frames still draw the last step).
constexpr std::string_view StepsPerFrameArgument = "--steps-per-frame";

std::unique_ptr<app::GameSession> session;
std::unique_ptr<app::web::RunOutcomeReport> outcomes;
engine::WebHost* host = nullptr;
int stepsPerFrame = 1;

// Given once the last write of the stored files has ended (app/web/pre.js), and failing
// when that write failed: a run that could not keep its progress must not look fine.
EM_JS(void, ReportExit, (int status), {
    const report = (failed) => {
        if (Module.onGameExit) Module.onGameExit(status === 0 && failed ? 1 : status);
    };
    if (Module.afterStorageSettles) Module.afterStorageSettles(report); else report(false);
});

// The run could not start; the program's last line on stderr said why.
EM_JS(void, ReportStartFailure, (), {
    if (Module.onStartFailure) Module.onStartFailure();
});

// The page's view of the shown buttons (window.phaseRunner.shownButtons()).
EM_JS(void, OfferShownButtons, (), {
    Module.shownButtons = () => JSON.parse(UTF8ToString(_pr_shown_buttons()));
});

// The page's view of the run's replay (app/web/page.js: the R key, ?record=1).
EM_JS(void, OfferReplayLink, (), {
    Module.replayLinkText = () => UTF8ToString(_pr_replay_link());
});

EM_JS(void, ReportBadArguments, (const char* message), {
    const text = UTF8ToString(message);
    if (Module.showFailure) Module.showFailure(text); else console.error(text);
});

}  // namespace

// The game clock, for the page's tests (window.phaseRunner.gameTime()).
extern "C" EMSCRIPTEN_KEEPALIVE double pr_game_time() {
    return engine::Engine::HasCurrent() ? engine::Engine::Current().Clock().time : 0.0;
}

// The run so far as a replay's link text (OfferReplayLink).
extern "C" EMSCRIPTEN_KEEPALIVE const char* pr_replay_link() {
    static std::string text;
    text = session && engine::Engine::HasCurrent() ? engine::ReplayLinkText(session->Recording()) : "";
    return text.c_str();
}

// The game's own sounds, for the page's tests, by index in catalogue order among the loaded
// music (music != 0) or effects.
namespace {
std::shared_ptr<engine::AudioClip> LoadedSound(int music, int index) {
    const auto& loaded = music ? Ostrel::KivAasReference::BgmAudioClip() : Ostrel::KivAasReference::SeAudioClip();
    if (!loaded || index < 0 || static_cast<size_t>(index) >= loaded->size()) return nullptr;
    return (*loaded)[static_cast<size_t>(index)];
}
}  // namespace

// Plays the sound through the audio manager; 0 when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE int pr_play_sound(int music, int index) {
    const auto clip = LoadedSound(music, index);
    if (!clip) return 0;
    if (music) Ostrel::AudioManager::PlayBGM(clip->Name());
    else Ostrel::AudioManager::PlayOneShot(clip);
    return 1;
}

// 1 when the sound's file is in: it was in the data package, or it was fetched and read.
extern "C" EMSCRIPTEN_KEEPALIVE int pr_sound_ready(int music, int index) {
    const auto clip = LoadedSound(music, index);
    return clip && !clip->IsAwaited() && !clip->IsLost() ? 1 : 0;
}

// What sounds: the music counts 1, each effect 1.
extern "C" EMSCRIPTEN_KEEPALIVE int pr_sounds_playing() {
    Ostrel::AudioManager* audio = Ostrel::AudioManager::Instance();
    if (!audio) return 0;
    const int music = audio->bgmAudioSource && audio->bgmAudioSource->IsPlaying() ? 1 : 0;
    return music + (audio->seAudioSource ? audio->seAudioSource->PlayingOneShots() : 0);
}

// The shown buttons, topmost first, for the page's tests: [{"name", "x", "y"}, ...] with each
// button's centre in the canvas's drawable pixels, origin bottom left.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pr_shown_buttons() {
    static std::string text;
    nlohmann::json buttons = nlohmann::json::array();
    if (engine::Engine::HasCurrent()) {
        app::VisitShownButtons(engine::Engine::Current(), [&](std::string_view name, engine::Vec2 centre) {
            buttons.push_back({{"name", name}, {"x", centre.x}, {"y", centre.y}});
            return false;
        });
    }
    text = buttons.dump();
    return text.c_str();
}

namespace {

void End() {
    emscripten_cancel_main_loop();
    ReportExit(session->Finish());
}

// One animation frame of the browser: one frame of the game, or several for automation,
// and behind the cover the game opens on, as many as its loads take (nobody sees them).
// As on the desktop, the run is asked before each frame that steps, once: a hidden page's
// late animation frame steps nothing and feeds nothing. An exception that escapes a frame
// ends the run as it does on the desktop.
void Frame() {
    static int asked = -1;
    const bool going = session->Guard([] {
        const engine::FrameClock& clock = engine::Engine::Current().Clock();
        for (int step = 1; step <= stepsPerFrame || host->StartCovered(); ++step) {
            host->DrawNextFrame(step >= stepsPerFrame);
            if (asked != clock.frameCount) {
                asked = clock.frameCount;
                if (!session->KeepRunning()) return false;
            }
            if (!host->PumpFrame()) return false;
        }
        return true;
    });
    if (!going) End();
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    for (size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] != StepsPerFrameArgument) continue;
        stepsPerFrame = std::clamp(std::atoi(arguments[i + 1].c_str()), 1, 1000);
        arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i), arguments.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        break;
    }
    const app::ParseResult parsed = app::ParseOptions(arguments);
    if (!parsed.error.empty()) {
        const std::string message = "phase-runner: " + parsed.error;
        std::fprintf(stderr, "%s\n", message.c_str());
        ReportBadArguments(message.c_str());
        return 2;
    }
    app::Options options = parsed.options;
    options.headless = false;
    // The query is anyone's to write: its script only plays. The browser tests' own build
    // of the page runs every command.
#ifndef PR_WEB_AUTOMATION_SITE
    options.scriptFromLink = true;
#endif
    // A replay brings its own frame times; automation may play it faster than real time.
    const bool automated = options.autopilot || !options.scriptPath.empty() || !options.replayPath.empty();

    session = std::make_unique<app::GameSession>(options);
    const bool started = session->Guard([&] {
        return session->Start([&](engine::Engine& engine, const app::Options&) {
            engine::WebHostOptions web;
            web.font = "/fonts/game.ttf";
            // Automation steps exactly one tick of 1/60 s per step, as the headless runner
            // does, so the same seed and script give the same trace.
            if (automated) web.fixedFrameTime = 1.0f / 60.0f;
            std::unique_ptr<engine::WebHost> opened = engine::WebHost::Open(engine, web);
            host = opened.get();
            return std::unique_ptr<engine::Host>(std::move(opened));
        });
    });
    if (!automated) stepsPerFrame = 1;
    if (!started) {
        const int status = session->Finish();
        ReportStartFailure();
        ReportExit(status);
        return status;
    }
    OfferShownButtons();
    OfferReplayLink();
    outcomes = std::make_unique<app::web::RunOutcomeReport>(engine::Engine::Current().Service<engine::EventHub>());
    emscripten_set_main_loop(&Frame, 0, false);
    return 0;
}
