/*
 * Checks how command-line arguments become the options of a run or one error message. Each case
 * hands ParseOptions a plain list of arguments, without a program name, and reads the result's
 * error before trusting its options. An empty error means the list was accepted. Some options
 * depend on others or exclude them, so the accepted lists are split into several calls and the
 * refused ones carry whatever companions they need to reach the intended message.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

namespace app {
namespace {

TEST(OptionsTest, ReadsEveryOption) {
    // The lone "-" after --trace is taken as its value and not as another option.
    const ParseResult r = ParseOptions({"--headless", "--data-dir", "/tmp/d", "--seed", "7", "--script", "s.txt",
                                        "--trace", "-", "--max-seconds", "12.5"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_EQ(r.options.scriptPath, "s.txt");
    EXPECT_EQ(r.options.tracePath, "-");
    EXPECT_DOUBLE_EQ(r.options.maxSeconds, 12.5);
    // A separate call, because --fps is refused together with the --headless used above; the
    // window options below are apart for the same reason.
    EXPECT_EQ(ParseOptions({"--fps", "30"}).options.fps, 30);
    const ParseResult window = ParseOptions({"--window", "1280x720", "--safe-area", "47,0,34,5"});
    ASSERT_EQ(window.error, "");
    EXPECT_EQ(window.options.windowWidth, 1280);
    EXPECT_EQ(window.options.windowHeight, 720);
    // The argument runs clockwise from the top while the struct starts at the left: 47,0,34,5
    // gives top 47, right 0, bottom 34 and left 5.
    EXPECT_EQ(window.options.safeArea, (engine::ScreenInsets{.left = 5, .top = 47, .right = 0, .bottom = 34}));
    EXPECT_TRUE(ParseOptions({"--gles"}).options.gles);
    EXPECT_FALSE(ParseOptions({}).options.gles);
    // The trace file is there because --state-hash-every is refused without --trace.
    EXPECT_EQ(ParseOptions({"--trace", "t", "--state-hash-every", "50"}).options.stateHashEvery, 50);
}

TEST(OptionsTest, ReadsALevelRangeOrASingleLevel) {
    ParseResult r = ParseOptions({"--autopilot", "--levels", "3-40"});
    // A failed ASSERT leaves the test here, so levels is not dereferenced when parsing gave an
    // error.
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.levels->first, 3);
    EXPECT_EQ(r.options.levels->last, 40);
    r = ParseOptions({"--autopilot", "--levels", "5"});
    ASSERT_EQ(r.error, "");
    // One number is also the end of the range: "5" stops at level 5.
    EXPECT_EQ(r.options.levels->last, 5);
}

TEST(OptionsTest, BadArgumentsGiveOneClearMessage) {
    // Rows that test a value add what the option needs, as --autopilot before "9-2", so that the
    // value is what fails. Rows that test a combination use a good value, as 30 with --headless
    // --fps. A missing number is reported as an empty quoted value, a missing file or directory
    // without quotes. "1e999" is too large for a double, so it is refused like "inf".
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--seed"}, "--seed needs a whole number, not ''"},
        {{"--seed", "x1"}, "--seed needs a whole number, not 'x1'"},
        {{"--max-seconds", "-3"}, "--max-seconds needs a finite positive number, not '-3'"},
        // A limit that is never reached would let the run go on for ever.
        {{"--max-seconds", "nan"}, "--max-seconds needs a finite positive number, not 'nan'"},
        {{"--max-seconds", "inf"}, "--max-seconds needs a finite positive number, not 'inf'"},
        {{"--max-seconds", "1e999"}, "--max-seconds needs a finite positive number, not '1e999'"},
        {{"--assets"}, "--assets needs a directory"},
        {{"--data-dir"}, "--data-dir needs a directory"},
        {{"--autopilot", "--levels", "9-2"}, "--levels needs A-B with 1 <= A <= B, not '9-2'"},
        {{"--levels", "1-2"}, "--levels works only with --autopilot"},
        {{"--fps", "0"}, "--fps needs a whole number from 1 to 1000, not '0'"},
        {{"--fps", "60.5"}, "--fps needs a whole number from 1 to 1000, not '60.5'"},
        {{"--headless", "--fps", "30"}, "--fps works only in a window"},
        {{"--window", "1280"}, "--window needs WxH, each from 1 to 16384, not '1280'"},
        {{"--window", "0x720"}, "--window needs WxH, each from 1 to 16384, not '0x720'"},
        {{"--window", "1280x720x2"}, "--window needs WxH, each from 1 to 16384, not '1280x720x2'"},
        {{"--headless", "--window", "800x600"}, "--window works only in a window"},
        {{"--safe-area", "47,0,34"}, "--safe-area needs TOP,RIGHT,BOTTOM,LEFT, each from 0 to 4096, not '47,0,34'"},
        {{"--safe-area", "47,0,34,0,1"},
         "--safe-area needs TOP,RIGHT,BOTTOM,LEFT, each from 0 to 4096, not '47,0,34,0,1'"},
        {{"--safe-area", "47,-1,34,0"},
         "--safe-area needs TOP,RIGHT,BOTTOM,LEFT, each from 0 to 4096, not '47,-1,34,0'"},
        {{"--headless", "--safe-area", "47,0,34,0"}, "--safe-area works only in a window"},
        {{"--gles", "--headless"}, "--gles works only in a window"},
        {{"--record"}, "--record needs a file"},
        {{"--replay"}, "--replay needs a file"},
        {{"--autopilot", "--levels", "1-2", "--record", "r"}, "--record does not work with --levels"},
        {{"--replay", "r", "--seed", "1"}, "--replay plays alone: not with --script, --autopilot, --seed or --data-dir"},
        {{"--replay", "r", "--autopilot"}, "--replay plays alone: not with --script, --autopilot, --seed or --data-dir"},
        {{"--trace", "t", "--state-hash-every", "0"}, "--state-hash-every needs a whole number of ticks from 1, not '0'"},
        {{"--state-hash-every", "5"}, "--state-hash-every works only with --trace"},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseOptions(c.args).error, c.message);
}

// Both unknown option names and bad values are quoted this way. Long text is cut and ends in
// "...", so ten megabytes of x still give a short line. A byte that is not printable ASCII becomes
// \x and two lower-case hex digits, as "7\r\n" becomes 7\x0d\x0a, which keeps the message on one
// line and keeps control sequences from acting on the terminal that shows it.
TEST(OptionsTest, MessagesQuoteAShortPrintableExcerptOfWhatWasGiven) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{std::string(10 << 20, 'x')}, "unknown option 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...'"},
        {{"\x1b]0;pwned\x07\xff"}, "unknown option '\\x1b]0;pwned\\x07\\xff'"},
        {{"--seed", "7\r\n"}, "--seed needs a whole number, not '7\\x0d\\x0a'"},
        {{"--fps", "\x1b]0;pwned\x07"}, "--fps needs a whole number from 1 to 1000, not '\\x1b]0;pwned\\x07'"},
        {{"--max-seconds", "\x1b[2J"}, "--max-seconds needs a finite positive number, not '\\x1b[2J'"},
        {{"--autopilot", "--levels", "1-\x1b[2J"}, "--levels needs A-B with 1 <= A <= B, not '1-\\x1b[2J'"},
        {{"--wrong-gate-before", "\x9b"}, "--wrong-gate-before needs a fence-wall number from 1, not '\\x9b'"},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseOptions(c.args).error, c.message);
}

}  // namespace
}  // namespace app
