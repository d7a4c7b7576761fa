// The trace probe over the game built in this process: what it installs process-wide comes
// back as it was, and the trace stays one whole JSON object a line whoever writes to it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/TraceProbe.h"
#include "app/TraceWriter.h"
#include "content/GameScene.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/OpenUrl.h"
#include "engine/storage/StoragePaths.h"
#include "engine/uikit/TextLabel.h"
#include "game/GameManager.h"
#include "game/temperature/TempManager.h"
#include "presentation/screens/TitleView.h"
#include "support/TempDirectory.h"
#include "ui/views/ViewManager.h"

namespace app {
namespace {

// Builds the real game with a trace probe attached, drives it frame by frame or from several
// threads, then reads the trace file back as JSON lines. Installed takes the three process-wide
// hooks first, so it is what the probe finds and replaces; it must therefore be constructed before
// StartTracedGame. The fixture owns the data directory, the writer and the engine, and a test that
// looks at what happens after the probe destroys the engine itself before closing the writer.
std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The label, the sink and the opener that were there before the game: each counts its calls.
struct Installed {
    int labels = 0;
    int logs = 0;
    int urls = 0;
    engine::TextLabel::Observer previousObserver;
    engine::Log::Sink previousSink;
    engine::UrlOpener previousOpener;

    // Each setter returns what it replaced, kept here for the destructor. The lambdas capture
    // this, so the object must stay where it is while they are installed.
    Installed() {
        previousObserver = engine::TextLabel::SetObserver([this](const engine::TextLabel&) { ++labels; });
        previousSink = engine::Log::SetSink([this](engine::LogLevel, std::string_view) { ++logs; });
        previousOpener = engine::SetUrlOpener([this](std::string_view) { ++urls; });
    }
    ~Installed() {
        engine::SetUrlOpener(std::move(previousOpener));
        engine::Log::SetSink(std::move(previousSink));
        engine::TextLabel::SetObserver(std::move(previousObserver));
    }
};

class TraceProbeTest : public ::testing::Test {
protected:
    TraceProbeTest() { engine::StoragePaths::SetDataDirectory(data.Path()); }
    ~TraceProbeTest() override { engine::StoragePaths::SetDataDirectory({}); }

    void StartTracedGame() {
        ASSERT_TRUE(writer.Open((data / "trace.jsonl").string()));
        game = std::make_unique<engine::Engine>();
        // Set once the engine exists and before the scene is built, so it already holds for
        // whatever the scene loads.
        engine::Assets::Catalogue().loadInBackground = false;
        // Attached before the scene is built, so that start-up is traced too.
        game->Service<TraceProbe>().Attach(writer);
        content::BuildGameScene();
    }

    // Members are destroyed in reverse order: the engine with its probe goes first, then the
    // writer it writes to, then the directory holding the file.
    testing_support::TempDirectory data;
    TraceWriter writer;
    std::unique_ptr<engine::Engine> game;
};

TEST_F(TraceProbeTest, WhatTheProbeReplacedHearsEverythingWhileItIsAttachedAndAfterItIsGone) {
    Installed before;
    StartTracedGame();
    for (int frame = 0; frame < 30; ++frame) game->Step(1.0f / 60.0f);
    engine::OpenUrl("https://example.com/while");
    engine::Log::Info("while traced");
    ASSERT_EQ(before.urls, 1) << "the probe must pass a link on to the opener it replaced";
    // An exact count: building the scene and running thirty frames must log nothing of their own.
    ASSERT_EQ(before.logs, 1) << "the probe must pass a log line on to the sink it replaced";

    // The probe goes with the engine, so the calls below must reach the hooks of Installed
    // directly.
    game.reset();
    engine::TextLabel label;
    label.SetText("after");
    engine::OpenUrl("https://example.com/after");
    engine::Log::Info("after the game");
    EXPECT_EQ(before.urls, 2);
    EXPECT_EQ(before.logs, 2);
    // Only a lower bound, because the game's own labels may be counted as well.
    EXPECT_GE(before.labels, 1);
    ASSERT_TRUE(writer.Close());
    // All three texts sent after the reset contain "after", so one search covers the label, the
    // link and the log line.
    for (const std::string& line : Lines(data / "trace.jsonl"))
        EXPECT_EQ(line.find("after"), std::string::npos) << "the gone probe still traced: " << line;
}

// What the run's events say reaches the trace at the end of their frame, once: the
// character's state, the score, the phase and the banner of the first clear of a run.
TEST_F(TraceProbeTest, TheRunWatchWritesWhatTheRunsEventsSayInTheirFrameOnce) {
    Installed quiet;
    StartTracedGame();
    const auto titleOpen = [] {
        auto* view = Ostrel::ViewManager::CurrentView();
        return view && view->IsActiveView && dynamic_cast<Ostrel::HyperCasualGame::TitleView*>(view);
    };
    // At most 600 frames, ten seconds of game time. The assertion below tells an open title from a
    // loop that ran out.
    for (int frame = 0; frame < 600 && !titleOpen(); ++frame) game->Step(1.0f / 60.0f);
    ASSERT_TRUE(titleOpen());
    using Ostrel::HyperCasualGame::GameManager;
    GameManager& run = *GameManager::Instance();
    auto& temperature = *run.Player()->GetGameActorComponent<Ostrel::HyperCasualGame::TempManager>();
    // The steps share one run and build on each other, so their order matters. The reset expects
    // no actor line because the clear already left the character Idle. In the last step the start
    // and the clear fall in one frame: the state ends Idle as it began, so only the banner is
    // written, again because the reset began a new run.
    const struct {
        const char* step;
        std::function<void()> act;
        std::vector<std::string> written;  // "<event> <what it says>"
    } steps[] = {
        {"the start", [&] { run.GameStart(); }, {"actor Running"}},
        {"a coin", [&] { run.EarnCoin(2); }, {"score 2"}},
        {"a gate", [&] { temperature.SetTemperature(-5.0f); }, {"phase ice"}},
        {"the same phase set again", [&] { temperature.SetTemperature(-5.0f); }, {}},
        {"the clear", [&] { run.Clear(); }, {"actor Idle", "banner"}},
        {"a second clear", [&] { run.Clear(); }, {}},
        {"the reset", [&] { run.GameReset(); }, {"phase water", "score 0"}},
        {"the next run's clear", [&] { run.GameStart(); run.Clear(); }, {"banner"}},
    };
    // Starts past the lines of start-up and title; from here on it marks how far the trace has
    // been checked.
    size_t read = Lines(data / "trace.jsonl").size();
    for (const auto& s : steps) {
        s.act();
        // One frame for each step, since the changes are written at the end of the frame. The file
        // is read while the writer is still open, so the lines must have reached it by then.
        game->Step(1.0f / 60.0f);
        const std::vector<std::string> lines = Lines(data / "trace.jsonl");
        std::vector<std::string> written;
        for (; read < lines.size(); ++read) {
            const auto object = nlohmann::json::parse(lines[read]);
            const std::string event = object["event"];
            // Events of other kinds are skipped, so they may appear between these without failing
            // a step.
            if (event == "actor") written.push_back("actor " + object["state"].get<std::string>());
            if (event == "score") written.push_back("score " + std::to_string(object["value"].get<int>()));
            if (event == "phase") written.push_back("phase " + object["phase"].get<std::string>());
            if (event == "banner") written.push_back("banner");
        }
        // Compares order as well as content: after the reset the phase must come before the score.
        EXPECT_EQ(written, s.written) << s.step;
    }
}

// Workers log (asset loads, transfers) while the main thread writes the frame's changes.
TEST_F(TraceProbeTest, LinesWrittenFromManyThreadsAtOnceEachStayOneWholeObject) {
    Installed quiet;
    StartTracedGame();
    constexpr int Threads = 4;
    constexpr int LinesEach = 3000;
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t)
        workers.emplace_back([t] {
            for (int i = 0; i < LinesEach; ++i) engine::Log::Info("worker " + std::to_string(t) + " line " + std::to_string(i));
        });
    // The main thread writes 4 * 3000 = 12000 lines straight to the writer, while the workers'
    // 12000 come through the log sink.
    for (int i = 0; i < Threads * LinesEach; ++i) writer.Write(i, i / 60.0, "main", {{"i", i}});
    // The workers log through the probe's sink, so they must finish before the engine is
    // destroyed.
    for (std::thread& worker : workers) worker.join();
    game.reset();
    ASSERT_TRUE(writer.Close());

    int logs = 0;
    int mains = 0;
    for (const std::string& line : Lines(data / "trace.jsonl")) {
        // With exceptions off, a line that does not parse gives a discarded value, which is no
        // object, so the assertion can print it.
        const auto object = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(object.is_object()) << "a torn line: " << line;
        // Matches only texts that begin with "worker ", leaving out anything the game logs itself.
        if (object["event"] == "log" && object["text"].get<std::string>().rfind("worker ", 0) == 0) ++logs;
        if (object["event"] == "main") ++mains;
    }
    // Whole lines alone would not reveal a lost one, so both counts must be exact.
    EXPECT_EQ(logs, Threads * LinesEach);
    EXPECT_EQ(mains, Threads * LinesEach);
}

}  // namespace
}  // namespace app
