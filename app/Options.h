// Options: the command line of phase-runner.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DeviceInfo.h"

namespace app {

struct LevelRange {
    int first = 1;
    int last = 1;
};

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;         // no window, no audio device, 1/60 s per frame
    bool gles = false;             // the window draws through OpenGL ES 3.0
    std::string dataDir;           // empty: the user's data directory
    std::string assetsDir;         // empty: the assets the game was built with
    std::optional<unsigned> seed;  // the shared generator's seed; clock-seeded when absent
    std::string scriptPath;
    std::string tracePath;
    std::string recordPath;  // write the run's replay here at its end
    std::string replayPath;  // play this replay instead of the player's input
    int stateHashEvery = 0;  // fixed ticks between the trace's state hashes; 0: at each run's end only
    double maxSeconds = 0.0;  // game seconds before the run is cut off; 0: no limit
    bool autopilot = false;
    std::optional<LevelRange> levels;  // with the autopilot: validate these levels in turn
    int wrongGateBefore = 0;           // autopilot test option: steer wrong before this fence wall (1-based)
    int fps = 0;  // the window's frames a second where vsync does not pace it; 0: the display's rate
    int windowWidth = 0, windowHeight = 0;  // the window's size in screen points; 0: portrait 540 x 960
    engine::ScreenInsets safeArea;          // a phone's unsafe edges to simulate, in screen points
    // Not on the command line: the script came with a link to the browser's page, and only
    // plays (CheckLinkScript).
    bool scriptFromLink = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was good
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
