// The development log: silent in the release configuration, kept lines otherwise.
#include <gtest/gtest.h>

#include "shell/Dev.h"
#include "support/LogCapture.h"

namespace Ostrel {
namespace {

// Sends plain text, a number and a struct through the development log and compares the captured
// lines. The expected result depends on the compile-time flag Dev::Enabled.
struct Sample {
    int level = 3;
    static constexpr auto JsonFields() { return std::tuple{engine::JsonField{"level", &Sample::level}}; }
};

TEST(DevTest, WritesOnlyInADevelopmentBuild) {
    testing_support::LogCapture log;
    Dev::Log(12);
    Dev::LogError("bad");
    Dev::ApiLog("GET /users");
    Dev::ApiErrorLog("500");
    Dev::JsonLog(Sample{});
    // This is not a template, so the branch not taken is still checked by the compiler: both must
    // compile in either configuration.
    if constexpr (Dev::Enabled) {
        EXPECT_EQ(log.infos, (std::vector<std::string>{"12", "[API] GET /users", "[JSON] {\"level\":3}"}));
        EXPECT_EQ(log.errors, (std::vector<std::string>{"bad", "[API] 500"}));
        ASSERT_TRUE(Dev::GetDebugLog());
        EXPECT_EQ(Dev::GetDebugLog()->back(), "[JSON] {\"level\":3}");
    } else {
        EXPECT_TRUE(log.infos.empty());
        EXPECT_TRUE(log.errors.empty());
        EXPECT_FALSE(Dev::GetDebugLog());
    }
}

}  // namespace
}  // namespace Ostrel
