// Regular-expression helpers and version parsing.
#include <gtest/gtest.h>

#include "shell/StringUtil.h"
#include "shell/VersionUtils.h"
#include "support/LogCapture.h"

namespace Ostrel {
namespace {

// Tables of inputs and expected results pin the regular-expression helpers and the version parser.
// Both report bad input through their result and not by throwing: no match or unchanged text for a
// pattern, the zero version for a text. Pattern errors are also logged, which the log capture
// counts.
TEST(StringUtilTest, MatchGivesTheLastGroupOfTheFirstMatch) {
    const struct {
        const char* input;
        const char* pattern;
        std::optional<std::string> expected;
    } cases[] = {
        {"version 1.25 and 3.4", R"((\d+)\.(\d+))", "25"},
        {"abc123", R"(\d+)", "123"},
        {"abc", R"(\d+)", std::nullopt},
        {"ab", "a(x)?", ""},  // the last group took no part in the match
        {"ユーザー: 太郎", "ユーザー: (.+)", "太郎"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(StringUtil::Match(c.input, c.pattern), c.expected);
    }
}

TEST(StringUtilTest, RegReplaceReplacesEveryMatch) {
    EXPECT_EQ(StringUtil::RegReplace("a1b22c333", R"(\d+)", "#"), "a#b#c#");
    // The groups are John and Smith, and $2, $1 writes them back in swapped order.
    EXPECT_EQ(StringUtil::RegReplace("John Smith", R"((\w+) (\w+))", "$2, $1"), "Smith, John");
    EXPECT_EQ(StringUtil::RegReplace("none", "x", "y"), "none");
}

TEST(StringUtilTest, BadPatternsAreErrorsNotHangs) {
    testing_support::LogCapture log;
    EXPECT_EQ(StringUtil::Match("a", "("), std::nullopt);
    EXPECT_EQ(StringUtil::RegReplace("keep", "[", "x"), "keep");
    // The closing "!" rules out a match, and the nested repeats can split the 40 letters in an
    // exponential number of ways. The search must give up with an error instead of trying them.
    const std::string input = std::string(40, 'a') + "!";
    EXPECT_EQ(StringUtil::Match(input, "(a+)+$"), std::nullopt);
    EXPECT_EQ(log.errors.size(), 3u);
}

TEST(VersionUtilsTest, ParsesTwoToFourNumbersAndTurnsAnythingElseIntoZero) {
    // Three parts are present and the fourth is absent, so this differs from the parsed "0.0",
    // which has only two.
    const Version zero{0, 0, 0, std::nullopt};
    const struct {
        std::optional<std::string_view> text;
        Version expected;
    } cases[] = {
        {"1.2", {1, 2, std::nullopt, std::nullopt}},
        {"1.2.3", {1, 2, 3, std::nullopt}},
        {"10.20.30.40", {10, 20, 30, 40}},
        {"0.0", {0, 0, std::nullopt, std::nullopt}},
        {"1", zero},
        {"abc", zero},
        {std::nullopt, zero},
        {"", zero},
        {"1.2.3.4.5", zero},
        {"1..2", zero},
        {"1.2.", zero},
        {"-1.2", zero},
        {"+1.2", zero},
        {" 1.2", zero},
        {"1.2a", zero},
        {"99999999999.1", zero},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? std::string(*c.text) : "none");
        EXPECT_EQ(VersionUtils::Parse(c.text), c.expected) << VersionUtils::Parse(c.text).ToString();
    }
}

TEST(VersionUtilsTest, VersionsCompareLikeVersionNumbers) {
    // Parts compare as numbers, 2 below 10; as text, "1.10" would come before "1.2".
    EXPECT_LT(VersionUtils::Parse("1.2"), VersionUtils::Parse("1.10"));
    // An absent third part ranks below a present one, even when that one is 0.
    EXPECT_LT(VersionUtils::Parse("1.2"), VersionUtils::Parse("1.2.0"));
    EXPECT_LT(VersionUtils::Parse("1.2.9"), VersionUtils::Parse("2.0"));
    EXPECT_EQ(VersionUtils::Parse("1.2.3").ToString(), "1.2.3");
}

}  // namespace
}  // namespace Ostrel
