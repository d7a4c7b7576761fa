// Regular expressions: groups, replacement, bad patterns, and patterns that would
// backtrack for ever giving up instead.
#include <gtest/gtest.h>

#include "engine/core/Regex.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

using testing_support::LogCapture;

TEST(RegexTest, FirstMatchGivesEveryGroupAndMarksTheUnsetOnes) {
    const Regex regex(R"((\d+)-(x)?(\d+))");
    const auto groups = regex.FirstMatch("v 12-34 and 56-78");
    ASSERT_TRUE(groups);
    // Entry 0 is the whole match and the three groups follow. The optional (x)? took no part, so
    // its entry is there but unset, which keeps the later groups at their own numbers.
    ASSERT_EQ(groups->size(), 4u);
    EXPECT_EQ((*groups)[0], "12-34");
    EXPECT_EQ((*groups)[1], "12");
    EXPECT_EQ((*groups)[2], std::nullopt);
    EXPECT_EQ((*groups)[3], "34");
    EXPECT_FALSE(regex.FirstMatch("none here"));
}

TEST(RegexTest, MatchesUnicodeText) {
    const auto groups = Regex(R"(レベル(\d+))").FirstMatch("次はレベル12です");
    ASSERT_TRUE(groups);
    EXPECT_EQ((*groups)[1], "12");
}

TEST(RegexTest, ReplaceAllReplacesEveryMatchWithGroupReferences) {
    const struct {
        const char* pattern;
        const char* input;
        const char* replacement;
        const char* expected;
    } cases[] = {
        {R"((\w+)@(\w+))", "a@b c@d", "$2 at ${1}", "b at a d at c"},
        {"o", "foo", "0", "f00"},
        {"x", "abc", "y", "abc"},
        {"a*", "baa", "-", "-b--"},
        {"(?<word>\\w+)", "hi", "[${word}] $$", "[hi] $"},
        {"", "", "z", "z"},
    };
    // In the "a*" row the pattern also matches nothing: once before the b, then "aa", then once
    // more at the end, hence "-b--". The last row shows that an empty input can still hold one
    // match.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(Regex(c.pattern).ReplaceAll(c.input, c.replacement), c.expected);
    }
    const std::string longInput(1000, 'a');
    EXPECT_EQ(Regex("a").ReplaceAll(longInput, "bb"), std::string(2000, 'b'));  // output outgrows the guess
}

// Only building the regex logs. The object stays usable, and each later call returns no result
// without adding a second error.
TEST(RegexTest, InvalidPatternLogsOnceAndMatchesNothing) {
    LogCapture log;
    const Regex regex("(unclosed");
    EXPECT_FALSE(regex.IsValid());
    EXPECT_FALSE(regex.FirstMatch("(unclosed"));
    EXPECT_FALSE(regex.ReplaceAll("x", "y"));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("regex: invalid pattern \"(unclosed\""), std::string::npos);
}

TEST(RegexTest, BadReplacementIsAnError) {
    LogCapture log;
    // The pattern has no group 9, so the whole call fails instead of leaving "$9" in the text.
    EXPECT_FALSE(Regex("a").ReplaceAll("a", "$9"));
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST(RegexTest, CatastrophicBacktrackingGivesUpInsteadOfHanging) {
    LogCapture log;
    // Nested repeats can split the 40 a's in exponentially many ways, and the closing "!" makes
    // each split fail at the $. Each call must give up by itself and log one error.
    const std::string input = std::string(40, 'a') + "!";
    EXPECT_FALSE(Regex("(a+)+$").FirstMatch(input));
    EXPECT_FALSE(Regex("(a|aa)+$").ReplaceAll(input, "x"));
    EXPECT_EQ(log.errors.size(), 2u);
}

}  // namespace
}  // namespace engine
