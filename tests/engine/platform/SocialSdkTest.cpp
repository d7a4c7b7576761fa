// DesktopSocialSdk: logs what it is asked, finishes initialising a frame later, and
// answers every request made meanwhile once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/SocialSdk.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

TEST(DesktopSocialSdkTest, InitialisationFinishesInTheNextFrameForEveryWaitingRequest) {
    Engine engine;
    DesktopSocialSdk sdk;
    testing_support::LogCapture log;
    int answers = 0;
    // Both requests arrive before the frame, so both callbacks have to be held; neither may run
    // inside Initialize while an engine exists.
    sdk.Initialize([&] { ++answers; });
    sdk.Initialize([&] { ++answers; });
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_EQ(answers, 0);

    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(answers, 2);
    sdk.ActivateApp();
    // One initialised line for two requests: the second joins the initialisation already under
    // way.
    EXPECT_EQ(log.infos, (Lines{"[social] SDK initialised", "[social] app activated"}));
}

TEST(DesktopSocialSdkTest, WithoutAnEngineInitialisationFinishesAtOnce) {
    DesktopSocialSdk sdk;
    bool answered = false;
    // No engine means no next frame to wait for, so the callback runs before Initialize returns.
    sdk.Initialize([&] { answered = true; });
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_TRUE(answered);
}

TEST(DesktopSocialSdkTest, SdkGoneBeforeTheFrameAnswersNothing) {
    Engine engine;
    bool answered = false;
    {
        DesktopSocialSdk sdk;
        sdk.Initialize([&] { answered = true; });
    }
    // The frame that would have finished the initialisation comes after sdk is destroyed, so the
    // pending answer has to be dropped with it.
    engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(answered);
}

TEST(SocialSdkTest, InstalledSdkIsCurrentUntilItsScopeEnds) {
    SocialSdk& desktop = SocialSdk::Current();
    // Declared outside the block so that it outlives the scope that makes it current.
    DesktopSocialSdk installed;
    {
        ScopedSocialSdk scope(installed);
        EXPECT_EQ(&SocialSdk::Current(), &installed);
    }
    EXPECT_EQ(&SocialSdk::Current(), &desktop);
}

}  // namespace
}  // namespace engine
