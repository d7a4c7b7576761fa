/*
 * Turns the words of the command line into an Options value or a one-line error. ParseOptions
 * walks the words once; options with a structured value go through the small parsers above it,
 * which write straight into their outputs and return false on bad text. Conflicts between options
 * are checked only after the walk, so the order of the words does not matter there. The first
 * problem ends the parsing, and the result then still carries the options read so far: look at the
 * error before using them.
 */
#include "app/Options.h"

#include <cmath>

#include <fmt/format.h>

#include "app/ParseNumber.h"
#include "engine/core/Excerpt.h"

namespace app {

namespace {

// A lone number is a range of one: "5" gives 5 to 5, "3-7" gives 3 to 7. The text is cut at the
// first dash, so "-5" leaves an empty first half, which ParseNumber refuses, and "3--7" reads the
// last level as -7, which the final range check refuses.
bool ParseLevels(const std::string& text, LevelRange& out) {
    const auto dash = text.find('-');
    if (dash == std::string::npos) {
        if (!ParseNumber(text, out.first)) return false;
        out.last = out.first;
    } else if (!ParseNumber(text.substr(0, dash), out.first) ||
               !ParseNumber(text.substr(dash + 1), out.last)) {
        return false;
    }
    return out.first >= 1 && out.last >= out.first;
}

// "W" "x" "H", both from 1 to 16384.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    // Cut at the first 'x'; ParseNumber must use up each half, so "540x960x2" fails on its second
    // half, "960x2". The outputs may already be written when this returns false.
    if (x == std::string::npos || !ParseNumber(text.substr(0, x), width) || !ParseNumber(text.substr(x + 1), height))
        return false;
    return width >= 1 && width <= 16384 && height >= 1 && height <= 16384;
}

// "TOP,RIGHT,BOTTOM,LEFT" (the order of a style sheet's edges), each from 0 to 4096.
bool ParseInsets(const std::string& text, engine::ScreenInsets& out) {
    int* const edges[] = {&out.top, &out.right, &out.bottom, &out.left};
    size_t start = 0;
    for (size_t i = 0; i < 4; ++i) {
        // The fourth edge takes all the remaining text instead of looking for a comma, so a fifth
        // value makes it "4,5", which ParseNumber refuses. In "44,0,34,0" the commas are at 2, 4
        // and 7, and the last edge runs from 8 to the end.
        const size_t comma = i < 3 ? text.find(',', start) : text.size();
        if (comma == std::string::npos) return false;
        if (!ParseNumber(text.substr(start, comma - start), *edges[i]) || *edges[i] < 0 || *edges[i] > 4096)
            return false;
        // Within the loop this is at most the text's length, so substr cannot throw: "1,2,3,"
        // gives an empty fourth edge, which is refused. After the fourth edge it lies past the end
        // and is not used again.
        start = comma + 1;
    }
    return true;
}

}  // namespace

// Plain text, tied to nothing in the parser: an option, range or default changed elsewhere has to
// be changed here as well.
std::string UsageText() {
    return "usage: phase-runner [options]\n"
           "  --help               show this text\n"
           "  --version            show the version\n"
           "  --headless           no window and no audio; 1/60 s per frame as fast as possible\n"
           "  --gles               draw the window through OpenGL ES 3.0, as phones do (also when\n"
           "                       PHASE_RUNNER_GLES=1 is set)\n"
           "  --data-dir DIR       keep the stored progress and caches in DIR\n"
           "  --assets DIR         read the assets (catalogue.txt, settings/) from DIR\n"
           "  --seed N             seed of the shared random generator (deterministic runs)\n"
           "  --script FILE        run the commands of FILE (wait, frames, tap, press, move,\n"
           "                       release, key, screenshot, window, quit)\n"
           "  --trace FILE         write what happens as JSON Lines to FILE ('-': standard output)\n"
           "  --record FILE        at the end of the run, write its replay to FILE (its input and\n"
           "                       frame times, from which it plays again the same)\n"
           "  --replay FILE        play the replay in FILE: headless as fast as possible, in a\n"
           "                       window at its own speed; ends in the state it was recorded\n"
           "                       in, or says where it differs and exits non-zero\n"
           "  --state-hash-every N with --trace: the game state's hash every N fixed ticks (0.02 s\n"
           "                       each), besides the one at each run's end\n"
           "  --max-seconds S      stop after S seconds of game time, a pause dialog's included\n"
           "  --autopilot          play from the title until the run ends, then confirm the result\n"
           "                       (with --script, the script runs beside it: only wait, frames,\n"
           "                       screenshot and quit)\n"
           "  --levels A-B         with --autopilot: play levels A to B and report each, in a\n"
           "                       temporary data folder unless --data-dir is given\n"
           "  --fps N              in a window: at most N frames a second where the display's\n"
           "                       vsync does not pace them (default: its refresh rate, or 60)\n"
           "  --window WxH         in a window: open it W x H screen points (default: 540x960)\n"
           "  --safe-area T,R,B,L  in a window: keep the UI off these edges (screen points), as a\n"
           "                       phone's notch, rounded corners and home indicator would\n";
}

// Word 0 is read as an option like the rest, so the program's own name must not be among the args.
// --help and --version only set their flags; the walk goes on, and a bad word after them is still
// an error.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    // Returns a copy of the result with the message in it, so that a check can report and leave in
    // one statement.
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the word after the option and moves i past it, so the loop does not read it as an
        // option itself. It is taken whatever it begins with, which lets "--trace -" work. With no
        // word left, the output stays as it was. The reference arg still names the option after i
        // has moved.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        // What the messages quote of the command line: short and printable.
        const auto quoted = [&] { return engine::Excerpt(v); };
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--gles") {
            o.gles = true;
        } else if (arg == "--autopilot") {
            o.autopilot = true;
        } else if (arg == "--data-dir") {
            // An empty directory is refused because an empty string in Options means that the
            // option was not given. The same holds for the other paths below.
            if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a directory");
        } else if (arg == "--assets") {
            if (!value(o.assetsDir) || o.assetsDir.empty()) return fail("--assets needs a directory");
        } else if (arg == "--script") {
            if (!value(o.scriptPath) || o.scriptPath.empty()) return fail("--script needs a file");
        } else if (arg == "--trace") {
            if (!value(o.tracePath) || o.tracePath.empty()) return fail("--trace needs a file");
        } else if (arg == "--record") {
            if (!value(o.recordPath) || o.recordPath.empty()) return fail("--record needs a file");
        } else if (arg == "--replay") {
            if (!value(o.replayPath) || o.replayPath.empty()) return fail("--replay needs a file");
        } else if (arg == "--state-hash-every") {
            // Zero is refused here since it is the field's value for no hashes between run ends.
            if (!value(v) || !ParseNumber(v, o.stateHashEvery) || o.stateHashEvery < 1)
                return fail(fmt::format("--state-hash-every needs a whole number of ticks from 1, not '{}'", quoted()));
        } else if (arg == "--seed") {
            // Read as unsigned, so "-1" and numbers too large for the type are refused instead of
            // wrapped. The optional keeps seed 0 apart from no seed, also in the --replay check
            // below.
            unsigned seed = 0;
            if (!value(v) || !ParseNumber(v, seed))
                return fail(fmt::format("--seed needs a whole number, not '{}'", quoted()));
            o.seed = seed;
        } else if (arg == "--max-seconds") {
            // ParseNumber reads floating-point text with strtod, which accepts "inf" and "nan" and
            // turns "1e999" into infinity. The finite check is needed for these: a NaN would pass
            // the comparison with 0. Zero is refused because it means no limit.
            if (!value(v) || !ParseNumber(v, o.maxSeconds) || !std::isfinite(o.maxSeconds) || o.maxSeconds <= 0)
                return fail(fmt::format("--max-seconds needs a finite positive number, not '{}'", quoted()));
        } else if (arg == "--levels") {
            // Parsed into a local range, so the optional is set only by a good value.
            LevelRange range;
            if (!value(v) || !ParseLevels(v, range))
                return fail(fmt::format("--levels needs A-B with 1 <= A <= B, not '{}'", quoted()));
            o.levels = range;
        } else if (arg == "--fps") {
            // A whole number only: "59.9" stops at the dot and is refused. Zero is left to mean
            // the display's rate.
            if (!value(v) || !ParseNumber(v, o.fps) || o.fps < 1 || o.fps > 1000)
                return fail(fmt::format("--fps needs a whole number from 1 to 1000, not '{}'", quoted()));
        } else if (arg == "--window") {
            // The lower bound of 1 lets a width of 0 mean that no size was given, which the
            // --headless check below relies on.
            if (!value(v) || !ParseWindowSize(v, o.windowWidth, o.windowHeight))
                return fail(fmt::format("--window needs WxH, each from 1 to 16384, not '{}'", quoted()));
        } else if (arg == "--safe-area") {
            if (!value(v) || !ParseInsets(v, o.safeArea))
                return fail(fmt::format("--safe-area needs TOP,RIGHT,BOTTOM,LEFT, each from 0 to 4096, not '{}'",
                                        quoted()));
        } else if (arg == "--wrong-gate-before") {
            // A test option that UsageText does not list. Counting from 1 leaves 0 as the value
            // when it is not given.
            if (!value(v) || !ParseNumber(v, o.wrongGateBefore) || o.wrongGateBefore < 1)
                return fail(fmt::format("--wrong-gate-before needs a fence-wall number from 1, not '{}'", quoted()));
        } else {
            // Quotes the word itself, since v is still empty on this branch.
            return fail(fmt::format("unknown option '{}'", engine::Excerpt(arg)));
        }
    }
    if (o.levels && !o.autopilot) return fail("--levels works only with --autopilot");
    // The level validation sets the stored level between levels, which no input says.
    if (o.levels && !o.recordPath.empty()) return fail("--record does not work with --levels");
    // --levels needs no mention here: without --autopilot it has failed above, and with it the
    // check below refuses the pair. --trace and --record may accompany a replay.
    if (!o.replayPath.empty()) {
        // The replay brings its own input, seed and progress.
        if (o.autopilot || !o.scriptPath.empty() || o.seed || !o.dataDir.empty())
            return fail("--replay plays alone: not with --script, --autopilot, --seed or --data-dir");
    }
    if (o.stateHashEvery && o.tracePath.empty()) return fail("--state-hash-every works only with --trace");
    // These window checks recognise a given option by its non-default value, which works for --fps
    // and --window because their parsers refuse 0.
    if (o.fps && o.headless) return fail("--fps works only in a window");
    if (o.windowWidth && o.headless) return fail("--window works only in a window");
    // Insets equal to the default ones count as not given, so they pass even with --headless.
    if (o.safeArea != engine::ScreenInsets{} && o.headless) return fail("--safe-area works only in a window");
    if (o.gles && o.headless) return fail("--gles works only in a window");
    return result;
}

}  // namespace app
