// Script: the automation commands of --script, one per line.
//
//   wait SECONDS | frames N | tap NAME | press X Y | move X Y | release | key K
//   screenshot FILE | quit          ('#' starts a comment; screen pixels, origin bottom-left)
//   webpanel URL | webpanel-js SCRIPT | vibrate light|heavy|burst     (the device services)
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

// Bounds of a command's count and time: long enough for any run, far from overflow.
inline constexpr int MaxScriptFrames = 10'000'000;
inline constexpr double MaxScriptWaitSeconds = 1'000'000.0;

struct ScriptCommand {
    enum class Kind { Wait, Frames, Tap, Press, Move, Release, Key, Screenshot, Window, Quit, WebPanel, WebPanelJs, Vibrate };
    Kind kind = Kind::Quit;
    int line = 0;
    double seconds = 0.0;  // Wait
    int frames = 0;        // Frames
    float x = 0, y = 0;    // Press, Move
    int width = 0, height = 0;  // Window: screen points
    std::string text;      // Tap (object name), Key (key name), Screenshot (file), WebPanel (URL),
                           // WebPanelJs (the rest of the line), Vibrate (light, heavy or burst)
};

struct Script {
    std::vector<ScriptCommand> commands;
    std::string error;  // "LINE: problem" for the first bad line; empty when all were good
};

Script ParseScript(std::string_view text);

// Beside the autopilot a script only watches: "LINE: problem" for the first command that
// would feed input (tap, press, move, release, key); empty when there is none.
std::string CheckWatchOnly(const Script& script);

// A script that came with a link (a web page's address) only plays: input, waits, vibration,
// quit, and http or https pages in the web panel. No screenshot (it writes into the files
// that hold the progress) and no script in the panel's page (it would run the link's code
// as the game's own). "LINE: problem" for the first command that would do more; empty when
// there is none.
std::string CheckLinkScript(const Script& script);

// A run with no web view (headless, or a build without one) would wait for ever at a web
// panel line: "LINE: problem" for the first webpanel or webpanel-js; empty when there is none.
std::string CheckWithoutWebView(const Script& script);

}  // namespace app
