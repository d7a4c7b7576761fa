// The social SDK of an Android build over a fake activity: start-up and activation are the
// activity's calls, and the SDK's answer, from any thread, runs the waiting callbacks on the
// main thread in a later frame.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "FakeActivity.h"
#include "engine/backend/AndroidSocialSdk.h"
#include "engine/core/Engine.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

TEST(AndroidSocialSdkTest, TheAnswerFromAnotherThreadRunsEveryWaitingCallbackInAFrame) {
    Engine engine;
    testing::FakeActivity java;
    java.answers["initializeSocialSdk"] = testing::FakeActivity::Always(true);
    AndroidSocialSdk sdk(java);
    std::vector<std::string> ran;
    sdk.Initialize([&] { ran.push_back("first"); });
    sdk.Initialize([&] { ran.push_back("second"); });
    EXPECT_EQ(java.calls, std::vector<std::string>{"activity.initializeSocialSdk ()Z ()"}) << "started twice";
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(ran.empty()) << "finished before the SDK answered";
    EXPECT_FALSE(sdk.IsInitialized());

    std::thread([&] { sdk.Initialized(); }).join();
    EXPECT_TRUE(ran.empty()) << "ran on the SDK's thread";
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(sdk.IsInitialized());

    sdk.ActivateApp();
    EXPECT_EQ(java.calls.back(), "activity.activateSocialApp ()V ()");
}

// A start-up that cannot begin still runs the callbacks, in a later frame, and says why once.
TEST(AndroidSocialSdkTest, AStartUpThatCannotBeginStillAnswers) {
    const struct {
        const char* name;
        bool hasActivity;
        JavaValue started;
    } cases[] = {{"no activity", false, true}, {"refused", true, false}, {"no answer", true, JavaValue()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        testing::FakeActivity java;
        java.hasActivity = c.hasActivity;
        java.answers["initializeSocialSdk"] = testing::FakeActivity::Always(c.started);
        AndroidSocialSdk sdk(java);
        testing_support::LogCapture log;
        int ran = 0;
        sdk.Initialize([&] { ++ran; });
        EXPECT_EQ(ran, 0);
        engine.Step(1.0f / 60.0f);
        EXPECT_EQ(ran, 1);
        EXPECT_FALSE(sdk.IsInitialized());
        EXPECT_EQ(log.errors.size(), 1u);
    }
}

}  // namespace
}  // namespace engine
