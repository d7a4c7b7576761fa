// FacebookManager: the SDK started from the manager's creation step, or left alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/FacebookManager.h"
#include "engine/core/Engine.h"
#include "engine/platform/SocialSdk.h"
#include "support/LogCapture.h"

namespace Ostrel::testing {
namespace {

using Lines = std::vector<std::string>;

// Runs FacebookManager against a desktop SDK and judges the result from the captured info lines.
// Create places a manager in the scene, Frame lets the SDK finish starting, and the tests then
// compare the log. The members are built in order and destroyed in reverse, so the SDK is
// installed before the engine exists and outlasts it.
class FacebookManagerTest : public ::testing::Test {
protected:
    FacebookManager& Create(bool managerEnabled) {
        FacebookManager* manager = nullptr;
        // The switch is set inside the build callback, right after the component is added, so the
        // creation step finds it already decided.
        scene.Build([&] {
            manager = &scene.CreateObject("FacebookManager").AddComponent<FacebookManager>();
            manager->managerEnabled = managerEnabled;
        });
        return *manager;
    }
    void Frame() { engine.Step(1.0f / 60.0f); }

    engine::DesktopSocialSdk sdk;
    engine::ScopedSocialSdk installed{sdk};
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    testing_support::LogCapture log;
};

TEST_F(FacebookManagerTest, CreationStartsTheSdkAndReportsActivationWhenItHasFinished) {
    Create(true);
    // Nothing is logged yet, as the SDK does not finish inside the creating call. One frame later
    // both lines are there, activation after initialisation.
    EXPECT_TRUE(log.infos.empty());
    Frame();
    EXPECT_EQ(log.infos, (Lines{"[social] SDK initialised", "[social] app activated"}));
    EXPECT_EQ(FacebookManager::Instance(), scene.FindObjectOfType<FacebookManager>());
}

TEST_F(FacebookManagerTest, ManagerSwitchedOffLeavesTheSdkUntouched) {
    Create(false);
    Frame();
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_TRUE(log.infos.empty());
}

TEST_F(FacebookManagerTest, InitializeWhenInitialisedReportsActivationAtOnce) {
    // No manager is in the scene here; the static call alone starts the SDK.
    FacebookManager::Initialize();
    Frame();
    // Drops the lines of the first start, so the comparison below sees only what the second call
    // logs.
    log.infos.clear();
    FacebookManager::Initialize();
    EXPECT_EQ(log.infos, Lines{"[social] app activated"}) << "without initialising again";
}

}  // namespace
}  // namespace Ostrel::testing
