// The game in real windows: several runs at once on one private X display, as automation
// on a build machine starts them. With no window manager, each new window takes the
// focus from the others.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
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

TEST(WindowedRunTest, ThreeAutopilotWindowsOnOneDisplayAllClearTheirLevel) {
    PR_REQUIRE_DISPLAY();
    testing_support::TempDirectory dir;
    std::vector<Window> windows(3);
    for (size_t i = 0; i < windows.size(); ++i) {
        const std::string data = (dir.Path() / ("data" + std::to_string(i))).string();
        const std::string command = "timeout -s KILL " + std::to_string(WallSecondsAllowed) + " " +
                                    PR_PHASE_RUNNER + " --autopilot --max-seconds 90 --seed " +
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
    for (const Window& window : windows) {
        EXPECT_EQ(window.status, 0) << window.output;
        EXPECT_NE(window.output.find("level 1: clear"), std::string::npos) << window.output;
        if (window.output.find("automation drives this run") != std::string::npos) ++toldFocusIgnored;
    }
    // Otherwise the focus never moved and this run showed nothing.
    EXPECT_GT(toldFocusIgnored, 0);
}

}  // namespace
}  // namespace app
