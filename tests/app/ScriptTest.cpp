/*
 * Feeds script text to ParseScript and checks the commands or the one error that come back,
 * without opening a window or running the game. A good script gives an empty error and commands
 * that carry their line number, while a bad one gives "<line>: <problem>" and no commands at all.
 * CheckWatchOnly then takes a parsed script and returns an error of the same form when a command
 * would feed input. Expected messages are compared as exact text or by their start, so rewording
 * one in the parser means changing it here too.
 */
#include <gtest/gtest.h>

#include "app/Script.h"

namespace app {
namespace {

using Kind = ScriptCommand::Kind;

TEST(ScriptTest, ParsesEveryCommandAndSkipsCommentsAndBlankLines) {
    const Script s = ParseScript(
        "# start\n"
        "wait 1.5\n"
        "\n"
        "frames 3   # a few frames\n"
        "tap PlayButton\n"
        "press 10 20.5\n"
        "move 30 40\n"
        "release\n"
        "key C\n"
        "screenshot out.png\n"
        "window 1280 720\n"
        "quit\n");
    // These two are ASSERTs because the checks below index into the commands, which are empty when
    // parsing fails.
    ASSERT_EQ(s.error, "");
    ASSERT_EQ(s.commands.size(), 10u);
    EXPECT_EQ(s.commands[0].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(s.commands[0].seconds, 1.5);
    EXPECT_EQ(s.commands[0].line, 2);
    EXPECT_EQ(s.commands[1].frames, 3);
    EXPECT_EQ(s.commands[2].text, "PlayButton");
    EXPECT_FLOAT_EQ(s.commands[3].y, 20.5f);
    EXPECT_EQ(s.commands[4].kind, Kind::Move);
    EXPECT_EQ(s.commands[6].text, "C");
    EXPECT_EQ(s.commands[8].kind, Kind::Window);
    EXPECT_EQ(s.commands[8].width, 1280);
    EXPECT_EQ(s.commands[8].height, 720);
    EXPECT_EQ(s.commands[9].kind, Kind::Quit);
    EXPECT_EQ(s.commands[9].line, 12);
}

TEST(ScriptTest, ABadLineIsReportedWithItsNumberAndNothingRuns) {
    // The first case has a good line before the bad one, and its wait must be dropped too. Values
    // are checked for range as well as form: 1e9 is a valid number but above 1000000, and nan is
    // refused with the same message. Bytes that cannot be printed are quoted as \x escapes, so a
    // script cannot send control codes to the terminal.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"wait 1\njump 3\n", "2: unknown command 'jump'"},
        {"wait\n", "1: 'wait' takes 1 argument"},
        {"wait -1\n", "1: 'wait' needs seconds from 0 to 1000000"},
        {"wait 1e9\n", "1: 'wait' needs seconds from 0 to 1000000"},
        {"frames 2.5\n", "1: 'frames' needs a count from 0 to 10000000"},
        // Added to the frame counter, the largest int overflows it.
        {"frames 2147483647\n", "1: 'frames' needs a count from 0 to 10000000"},
        {"frames 99999999999\n", "1: 'frames' needs a count from 0 to 10000000"},
        {"\x1b[2J\xfe 1\n", "1: unknown command '\\x1b[2J\\xfe'"},
        {"press 1\n", "1: 'press' takes 2 arguments"},
        {"move a b\n", "1: 'move' needs two numbers"},
        {"window 0 720\n", "1: 'window' needs a width and a height from 1 to 16384"},
        {"window 1280.5 720\n", "1: 'window' needs a width and a height from 1 to 16384"},
        {"release now\n", "1: 'release' takes 0 arguments"},
        {"wait nan\n", "1: 'wait' needs seconds from 0 to 1000000"},
    };
    for (const auto& c : cases) {
        const Script s = ParseScript(c.text);
        EXPECT_EQ(s.error, c.error) << c.text;
        EXPECT_TRUE(s.commands.empty());
    }
    // An unknown word is quoted in the error, so a word of 1048576 letters must be cut short to
    // keep the message under 100 characters.
    const Script longest = ParseScript(std::string(1 << 20, 'z') + "\n");
    EXPECT_LT(longest.error.size(), 100u);
    // The top of the range is itself allowed.
    EXPECT_EQ(ParseScript("frames 10000000\n").error, "");
}

TEST(ScriptTest, AByteOrderMarkIsSkippedOnlyAtTheStart) {
    // One mark at the very start is dropped. A second mark, or one on a later line, becomes part
    // of the word after it and makes that an unknown command. The second case also has \r\n line
    // ends, which must not leave a \r on quit.
    const struct {
        const char* text;
        const char* error;
        size_t commands;
        int firstLine;  // of the first command; the mark does not count as a line
    } cases[] = {
        {"\xEF\xBB\xBFwait 1\nquit\n", "", 2, 1},
        {"\xEF\xBB\xBF# saved by an editor that marks UTF-8\r\nquit\r\n", "", 1, 2},
        {"\xEF\xBB\xBF", "", 0, 0},
        {"wait 1\n\xEF\xBB\xBFquit\n", "2: unknown command '\\xef\\xbb\\xbfquit'", 0, 0},
        {"\xEF\xBB\xBF\xEF\xBB\xBFwait 1\n", "1: unknown command '\\xef\\xbb\\xbfwait'", 0, 0},
    };
    for (const auto& c : cases) {
        const Script s = ParseScript(c.text);
        EXPECT_EQ(s.error, c.error) << c.text;
        ASSERT_EQ(s.commands.size(), c.commands) << c.text;
        // Cases that give no commands have 0 as firstLine, which is never compared.
        if (!s.commands.empty()) {
            EXPECT_EQ(s.commands[0].line, c.firstLine) << c.text;
        }
    }
}

TEST(ScriptTest, BesideTheAutopilotOnlyCommandsThatFeedNoInputMayRun) {
    EXPECT_EQ(CheckWatchOnly(ParseScript("wait 1\nframes 2\nscreenshot a.png\nquit\n")), "");
    for (const char* line : {"tap PlayButton", "press 1 2", "move 1 2", "release", "key A"}) {
        // "release" has no space, so find gives npos and substr returns the whole word.
        const std::string verb = std::string(line).substr(0, std::string(line).find(' '));
        EXPECT_EQ(CheckWatchOnly(ParseScript(std::string("wait 1\n") + line + "\n")).rfind("2: '" + verb + "' feeds input", 0),
                  0u)
            << line;
    }
}

TEST(ScriptTest, DeviceServiceCommandsTakeAUrlAScriptLineAndAStrength) {
    // webpanel-js takes the rest of its line as one argument: spaces and quotes inside the script
    // are kept, while the blanks around it and the \r are trimmed. With nothing but blanks left it
    // has no script, which is the second bad case below.
    const Script s = ParseScript(
        "webpanel http://127.0.0.1:8080/panel.html\n"
        "webpanel-js   document.title + ' ' + (6 * 7)  \r\n"
        "vibrate burst\n");
    ASSERT_EQ(s.error, "");
    ASSERT_EQ(s.commands.size(), 3u);
    EXPECT_EQ(s.commands[0].kind, Kind::WebPanel);
    EXPECT_EQ(s.commands[0].text, "http://127.0.0.1:8080/panel.html");
    EXPECT_EQ(s.commands[1].kind, Kind::WebPanelJs);
    EXPECT_EQ(s.commands[1].text, "document.title + ' ' + (6 * 7)");
    EXPECT_EQ(s.commands[2].kind, Kind::Vibrate);
    EXPECT_EQ(s.commands[2].text, "burst");

    const struct {
        const char* text;
        const char* error;
    } bad[] = {
        {"webpanel\n", "1: 'webpanel' takes 1 argument"},
        {"webpanel-js   \n", "1: 'webpanel-js' needs a script"},
        {"vibrate strong\n", "1: 'vibrate' needs light, heavy or burst"},
        {"vibrate\n", "1: 'vibrate' takes 1 argument"},
    };
    for (const auto& c : bad) EXPECT_EQ(ParseScript(c.text).error, c.error) << c.text;
}

}  // namespace
}  // namespace app
