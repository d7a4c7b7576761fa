// A script that came with a link only plays: what it may hold (and what no script may), and
// a run that refuses one at its start with a single line, before any store is opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "app/Script.h"
#include "engine/backend/Host.h"
#include "support/TempDirectory.h"

namespace app {
namespace {

// Plays and refusals are both judged on text alone: ParseScript turns the lines into a Script,
// CheckLinkScript returns an empty string to accept it or a message to refuse it, and no engine or
// host is made.
TEST(LinkScriptTest, ALinksScriptMayHoldInputWaitsAndHttpPagesOnly) {
    // The capital HTTP with a port must pass too, so the scheme is compared without regard to
    // case.
    const std::string plays =
        "wait 1\nframes 2\ntap PlayButton\npress 1 2\nmove 3 4\nrelease\nkey A\nvibrate light\n"
        "webpanel https://example.com/news\nwebpanel HTTP://127.0.0.1:8080/panel.html\nquit\n";
    EXPECT_EQ(CheckLinkScript(ParseScript(plays)), "");

    const struct {
        std::string line;
        std::string error;
    } refused[] = {
        {"screenshot shot.png", "2: 'screenshot' does not run from a link: it would write into the files that hold the progress"},
        {"webpanel-js parent.document.title = 'x'", "2: 'webpanel-js' does not run from a link: it would run the link's code as the game's own"},
        {"webpanel javascript:alert(1)", "2: a javascript: URL would run code made by the URL's writer in the game"},
        {"webpanel JaVaScRiPt:alert(1)", "2: a javascript: URL would run code made by the URL's writer in the game"},
        {"webpanel data:text/html,<script>1</script>", "2: a data: URL would run code made by the URL's writer in the game"},
        {"webpanel blob:https://example.com/1", "2: a blob: URL would run code made by the URL's writer in the game"},
        {"webpanel file:///etc/passwd", "2: 'webpanel' from a link opens http and https pages only, not 'file:///etc/passwd'"},
        // A path or a scheme-relative URL would open a page of the game's own origin.
        {"webpanel index.html?script=x", "2: 'webpanel' from a link opens http and https pages only, not 'index.html'"},
        {"webpanel //example.com/page", "2: 'webpanel' from a link opens http and https pages only, not '//example.com/page'"},
    };
    for (const auto& c : refused) {
        const Script s = ParseScript("wait 1\n" + c.line + "\nquit\n");
        // A line can fail while parsing, which fills s.error, or later in the link check, which is
        // asked only when parsing succeeded. The table holds the message of whichever refuses
        // first.
        EXPECT_EQ(s.error.empty() ? CheckLinkScript(s) : s.error, c.error) << c.line;
    }
}

TEST(LinkScriptTest, ARunRefusesALinksScriptThatWouldDoMoreWithOneLine) {
    testing_support::TempDirectory dir;
    const std::filesystem::path script = dir.Path() / "script.txt";
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before the session reads it.
    std::ofstream(script) << "wait 1\nwebpanel-js parent.FS.writeFile('prefs.json', '{}')\n";
    Options options;
    options.headless = true;
    options.scriptPath = script.string();
    options.dataDir = (dir.Path() / "data").string();
    options.scriptFromLink = true;

    testing::internal::CaptureStderr();
    bool hostMade = false;
    GameSession session(options);
    // The factory returns no host because it must not be reached; the flag shows if it was.
    const bool started = session.Start([&](engine::Engine&, const Options&) {
        hostMade = true;
        return std::unique_ptr<engine::Host>();
    });
    // Finish is called even after a refused Start, since it gives the exit status.
    const int status = session.Finish();
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(started);
    EXPECT_FALSE(hostMade);
    EXPECT_EQ(status, 2);
    // Comparing the whole captured text, not searching it, makes any second line a failure.
    EXPECT_EQ(said, "phase-runner: " + script.string() +
                        ": line 2: 'webpanel-js' does not run from a link: it would run the link's code as the game's own\n");
    // The test names this folder but never creates it, so finding it would mean the run had opened
    // its store.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data"));
}

}  // namespace
}  // namespace app
