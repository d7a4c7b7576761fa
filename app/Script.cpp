/*
 * Turns script text into a list of typed commands, or into one error with its line number, and
 * judges a parsed script against the limits of a particular run. ParseScript cuts the text into
 * lines, drops comments, splits the rest into words and hands both line and words to ParseCommand,
 * which picks the kind by the first word and fills the fields that kind uses. The first bad line
 * empties the whole list, so a script never runs in part. The Check functions look at the commands
 * alone: a script that failed to parse passes them, so its `error` has to be looked at first.
 */
#include "app/Script.h"

#include <cmath>
#include <sstream>

#include <fmt/format.h>

#include "app/ParseNumber.h"
#include "engine/core/Excerpt.h"
#include "engine/core/LoggedUrl.h"
#include "engine/platform/WebPageUrl.h"

namespace app {

namespace {

// Splits at any whitespace, so the '\r' that a Windows line ending leaves behind never becomes
// part of a word, and a line of blanks gives no words at all.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

template <class T>
bool Number(const std::string& text, T& out) {
    // The finite test matters for the range checks of the callers: every comparison with NaN is
    // false, so a NaN would pass both `< 0` and `> MaxScriptWaitSeconds` and then make a wait that
    // never ends.
    return ParseNumber(text, out) && std::isfinite(static_cast<double>(out));
}

// The command on one line, its words `w`; false with what is wrong in `error`.
bool ParseCommand(std::string_view line, const std::vector<std::string>& w, ScriptCommand& c, std::string& error) {
    using Kind = ScriptCommand::Kind;
    auto bad = [&](std::string_view what) { error = what; };
    // The verb itself is w[0], so n arguments mean n + 1 words. On a mismatch the error is already
    // set, and the caller only has to return false.
    auto arity = [&](size_t n) {
        if (w.size() == n + 1) return true;
        bad(fmt::format("'{}' takes {} argument{}", engine::Excerpt(w[0]), n, n == 1 ? "" : "s"));
        return false;
    };
    const std::string& verb = w[0];
    if (verb == "wait") {
        c.kind = Kind::Wait;
        if (!arity(1)) return false;
        if (!Number(w[1], c.seconds) || c.seconds < 0 || c.seconds > MaxScriptWaitSeconds) {
            bad(fmt::format("'wait' needs seconds from 0 to {}", MaxScriptWaitSeconds));
            return false;
        }
    } else if (verb == "frames") {
        c.kind = Kind::Frames;
        if (!arity(1)) return false;
        if (!Number(w[1], c.frames) || c.frames < 0 || c.frames > MaxScriptFrames) {
            bad(fmt::format("'frames' needs a count from 0 to {}", MaxScriptFrames));
            return false;
        }
    } else if (verb == "tap") {
        c.kind = Kind::Tap;
        if (!arity(1)) return false;
        c.text = w[1];
    } else if (verb == "press" || verb == "move") {
        c.kind = verb == "press" ? Kind::Press : Kind::Move;
        if (!arity(2)) return false;
        if (!Number(w[1], c.x) || !Number(w[2], c.y)) {
            bad(fmt::format("'{}' needs two numbers", verb));
            return false;
        }
    } else if (verb == "release") {
        c.kind = Kind::Release;
        if (!arity(0)) return false;
    } else if (verb == "key") {
        c.kind = Kind::Key;
        if (!arity(1)) return false;
        c.text = w[1];
    } else if (verb == "screenshot") {
        c.kind = Kind::Screenshot;
        if (!arity(1)) return false;
        c.text = w[1];
    } else if (verb == "window") {
        c.kind = Kind::Window;
        if (!arity(2)) return false;
        if (!Number(w[1], c.width) || !Number(w[2], c.height) || c.width < 1 || c.height < 1 ||
            c.width > 16384 || c.height > 16384) {
            bad("'window' needs a width and a height from 1 to 16384");
            return false;
        }
    } else if (verb == "webpanel") {
        c.kind = Kind::WebPanel;
        if (!arity(1)) return false;
        // An empty answer means that the address is accepted; otherwise the answer is itself the
        // error text for this line.
        if (const std::string refused = engine::RefusedWebPageUrl(w[1]); !refused.empty()) {
            bad(refused);
            return false;
        }
        c.text = w[1];
    } else if (verb == "webpanel-js") {
        c.kind = Kind::WebPanelJs;
        // Two words or more guarantee a character after the verb that is not blank, so the
        // searches below always find one.
        if (w.size() < 2) {
            bad("'webpanel-js' needs a script");
            return false;
        }
        // The script is the rest of the line, spaces and all.
        const size_t from = line.find_first_not_of(" \t", line.find(verb) + verb.size());
        // Cut from the line and not joined from the words, which would lose repeated spaces. For "
        // webpanel-js  a  b " the verb starts at 1 and ends before 12, `from` is 14 and the last
        // character is at 17, so 17 + 1 - 14 = 4 characters are kept: "a  b".
        c.text = std::string(line.substr(from, line.find_last_not_of(" \t\r") + 1 - from));
    } else if (verb == "vibrate") {
        c.kind = Kind::Vibrate;
        if (!arity(1)) return false;
        if (w[1] != "light" && w[1] != "heavy" && w[1] != "burst") {
            bad("'vibrate' needs light, heavy or burst");
            return false;
        }
        c.text = w[1];
    } else if (verb == "quit") {
        c.kind = Kind::Quit;
        if (!arity(0)) return false;
    } else {
        bad(fmt::format("unknown command '{}'", engine::Excerpt(verb)));
        return false;
    }
    return true;
}

}  // namespace

Script ParseScript(std::string_view text) {
    // Editors on Windows start UTF-8 files with a byte-order mark.
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());
    Script script;
    int lineNumber = 0;
    size_t start = 0;
    // `start` may equal the size, which gives one last empty line: "quit\n" has 5 characters, the
    // first pass sets `start` to 5, the second reads an empty line and sets it to 6, which ends
    // the loop. An empty text takes one such pass and gives no commands.
    while (start <= text.size() && script.error.empty()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // The comment goes before the words are split, so a '#' inside a URL or a webpanel-js
        // script ends the line there too.
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string> w = Words(line);
        // Blank and comment lines are skipped only after they were counted, so the numbers in
        // errors match the lines of the script.
        if (w.empty()) continue;

        ScriptCommand c;
        c.line = lineNumber;
        if (std::string error; !ParseCommand(line, w, c, error)) {
            script.error = fmt::format("{}: {}", lineNumber, error);
            break;
        }
        script.commands.push_back(std::move(c));
    }
    if (!script.error.empty()) script.commands.clear();
    return script;
}

std::string CheckWatchOnly(const Script& script) {
    using Kind = ScriptCommand::Kind;
    for (const ScriptCommand& c : script.commands) {
        // Doubles as the flag: it stays null for a command that this check lets through.
        const char* verb = nullptr;
        switch (c.kind) {
            case Kind::Tap: verb = "tap"; break;
            case Kind::Press: verb = "press"; break;
            case Kind::Move: verb = "move"; break;
            case Kind::Release: verb = "release"; break;
            case Kind::Key: verb = "key"; break;
            default: break;
        }
        if (verb)
            return fmt::format("{}: '{}' feeds input, which beside --autopilot would fight the autopilot's own "
                               "(only wait, frames, screenshot and quit may run beside it)",
                               c.line, verb);
    }
    return {};
}

std::string CheckLinkScript(const Script& script) {
    using Kind = ScriptCommand::Kind;
    for (const ScriptCommand& c : script.commands) {
        if (c.kind == Kind::Screenshot)
            return fmt::format("{}: 'screenshot' does not run from a link: it would write into the files that hold "
                               "the progress", c.line);
        if (c.kind == Kind::WebPanelJs)
            return fmt::format("{}: 'webpanel-js' does not run from a link: it would run the link's code as the "
                               "game's own", c.line);
        if (c.kind != Kind::WebPanel) continue;
        // Narrower than the test in ParseCommand, which has already accepted the address for
        // scripts from any source.
        if (const std::string scheme = engine::UrlScheme(c.text); scheme != "http" && scheme != "https")
            return fmt::format("{}: 'webpanel' from a link opens http and https pages only, not '{}'", c.line,
                               engine::Excerpt(engine::UrlForLog(c.text)));
    }
    return {};
}

std::string CheckWithoutWebView(const Script& script) {
    using Kind = ScriptCommand::Kind;
    for (const ScriptCommand& c : script.commands) {
        if (c.kind != Kind::WebPanel && c.kind != Kind::WebPanelJs) continue;
        return fmt::format("{}: '{}' needs a web view, and this run has none to show a page in", c.line,
                           c.kind == Kind::WebPanel ? "webpanel" : "webpanel-js");
    }
    return {};
}

}  // namespace app
