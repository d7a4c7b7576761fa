// IgnoreDoubleTapButton: onSingleTap at most once per 0.4 s; plain clicks always.
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/LogCapture.h"
#include "support/UiTestScene.h"
#include "ui/buttons/IgnoreDoubleTapButton.h"

using namespace engine;
using Ostrel::IgnoreDoubleTapButton;
using testing_support::UiTestScene;

namespace {

class IgnoreDoubleTapButtonTest : public testing::Test {
protected:
    UiTestScene scene;
    IgnoreDoubleTapButton& button =
        scene.AddImage("play", {540, 960}, {400, 150}).AddComponent<IgnoreDoubleTapButton>();
    int singleTaps = 0;
    int clicks = 0;

    void SetUp() override {
        button.onClick.AddListener([this] { ++clicks; });
    }
    // A tap takes two frames (press, release); the click comes with the release.
    void Tap() { scene.Tap(540, 960); }
    // Frames of 1/60 s between the release of one tap and the release of the next.
    void TapAfter(float seconds) {
        scene.Step(static_cast<int>(seconds * 60.0f + 0.5f) - 2);
        Tap();
    }
};

TEST_F(IgnoreDoubleTapButtonTest, TwoTapsATenthApartActOnceAndATapAtHalfASecondActsAgain) {
    button.onSingleTap = [this] { ++singleTaps; };

    Tap();
    TapAfter(0.1f);
    EXPECT_EQ(singleTaps, 1);
    TapAfter(0.4f);  // 0.5 s after the first

    EXPECT_EQ(singleTaps, 2);
    EXPECT_EQ(clicks, 3) << "other click listeners hear every click";
}

TEST_F(IgnoreDoubleTapButtonTest, ATapWithoutAnActionStillStartsTheIgnorePeriod) {
    Tap();
    EXPECT_TRUE(button.ShouldIgnoreEvent());
    button.onSingleTap = [this] { ++singleTaps; };
    TapAfter(0.1f);
    EXPECT_EQ(singleTaps, 0);
    TapAfter(0.4f);
    EXPECT_EQ(singleTaps, 1);
}

TEST_F(IgnoreDoubleTapButtonTest, ThePeriodEndsAfterIntervalEvenWhileTheButtonIsDisabled) {
    Tap();
    button.SetEnabled(false);
    scene.Step(23);  // 0.383 s
    EXPECT_TRUE(button.ShouldIgnoreEvent());
    scene.Step(2);
    EXPECT_FALSE(button.ShouldIgnoreEvent());
    button.SetEnabled(true);
    EXPECT_FALSE(button.ShouldIgnoreEvent());
}

TEST_F(IgnoreDoubleTapButtonTest, AnActionThatThrowsIsReportedAndTheNextTapAfterTheIntervalActs) {
    testing_support::LogCapture log;
    bool fail = true;
    button.onSingleTap = [&] {
        ++singleTaps;
        if (fail) throw std::runtime_error("no network");
    };
    Tap();
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("callback failed"), std::string::npos) << log.errors[0];
    fail = false;
    TapAfter(0.5f);
    EXPECT_EQ(singleTaps, 2) << "the button went deaf after a throwing action";
}

}  // namespace
