// The game in real windows: several runs at once on one private X display, as automation
// on a build machine starts them. With no window manager, each new window takes the
// focus from the others.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/XvfbDisplay.h"
#include "support/TempDirectory.h"

namespace app {
namespace {

// A level takes about 40 s of game time, and a window's game time is wall time; a run
// that stalls is killed well before ctest's own limit.
constexpr int WallSecondsAllowed = 80;

struct Window {
    FILE* pipe = nullptr;
    std::string output;
    int status = -1;
};

// One draws through desktop OpenGL, the others through OpenGL ES 3.0 as phones do, asked
// for on the command line or by the environment.
TEST(WindowedRunTest, ThreeAutopilotWindowsOnOneDisplayAllClearTheirLevel) {
    PR_REQUIRE_DISPLAY();
    testing_support::TempDirectory dir;
    const struct {
        const char* environment;
        const char* option;
        bool es;
    } kinds[] = {{"", "", false}, {"", " --gles", true}, {"PHASE_RUNNER_GLES=1 ", "", true}};
    std::vector<Window> windows(std::size(kinds));
    for (size_t i = 0; i < windows.size(); ++i) {
        const std::string data = (dir.Path() / ("data" + std::to_string(i))).string();
        const std::string command = std::string(kinds[i].environment) + "timeout -s KILL " +
                                    std::to_string(WallSecondsAllowed) + " " + PR_PHASE_RUNNER + kinds[i].option +
                                    " --autopilot --max-seconds 90 --seed " +
                                    std::to_string(i + 1) + " --data-dir " + data + " 2>&1";
        windows[i].pipe = popen(command.c_str(), "r");
        ASSERT_TRUE(windows[i].pipe);
    }
    for (Window& window : windows) {
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, window.pipe)) window.output.append(buffer, n);
        const int status = pclose(window.pipe);
        window.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int toldFocusIgnored = 0;
    for (size_t i = 0; i < windows.size(); ++i) {
        const Window& window = windows[i];
        EXPECT_EQ(window.status, 0) << window.output;
        EXPECT_NE(window.output.find("level 1: clear"), std::string::npos) << window.output;
        EXPECT_EQ(window.output.find("drawing through OpenGL ES 3") != std::string::npos, kinds[i].es) << window.output;
        if (window.output.find("automation drives this run") != std::string::npos) ++toldFocusIgnored;
    }
    // Otherwise the focus never moved and this run showed nothing.
    EXPECT_GT(toldFocusIgnored, 0);
}

// A window stopped by a signal is a run cut short, not a closed window: the script had not
// finished, so the run keeps what it stored and exits non-zero.
TEST(WindowedRunTest, AScriptedWindowStoppedByASignalKeepsItsProgressAndExitsNonZero) {
    PR_REQUIRE_DISPLAY();
    testing_support::TempDirectory dir;
    const auto script = dir.Path() / "long.txt";
    std::ofstream(script) << "wait 2\ntap VolumeButton\nwait 100000\n";
    for (const char* signal : {"TERM", "INT", "HUP"}) {
        SCOPED_TRACE(signal);
        const auto data = dir.Path() / signal;
        const auto trace = dir.Path() / (std::string(signal) + ".jsonl");
        const auto out = dir.Path() / (std::string(signal) + ".txt");
        // The signal comes once the trace shows the volume turned off (at most 30 s of waiting).
        const std::string command = "timeout -s KILL " + std::to_string(WallSecondsAllowed) + " " + PR_PHASE_RUNNER +
                                    " --seed 3 --max-seconds 60 --data-dir " + data.string() + " --script " +
                                    script.string() + " --trace " + trace.string() + " > " + out.string() +
                                    " 2>&1 & pid=$!; for i in $(seq 300); do grep -q '\"event\":\"volume\",\"level\":0' " +
                                    trace.string() + " 2>/dev/null && break; sleep 0.1; done; kill -" + signal +
                                    " $pid; wait $pid";
        const int status = std::system(command.c_str());
        std::stringstream output;
        output << std::ifstream(out).rdbuf();
        ASSERT_TRUE(WIFEXITED(status)) << output.str();
        EXPECT_EQ(WEXITSTATUS(status), 1) << output.str();
        EXPECT_NE(output.str().find("phase-runner: the run stopped: interrupted by a signal\n"), std::string::npos)
            << output.str();
        std::stringstream stored;
        stored << std::ifstream(data / "prefs.json").rdbuf();
        EXPECT_NE(stored.str().find("-AudioVolume\":0"), std::string::npos) << stored.str();
    }
}

}  // namespace
}  // namespace app
