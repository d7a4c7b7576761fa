// The input queue: reports become the next frame's input; the multi-touch filter.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DeviceInfo.h"

using namespace engine;

namespace {

class InputSystemTest : public testing::Test {
protected:
    // The device setting is shared and outlives a test, and one test below turns it off. Setting
    // it here keeps the tests independent of their order.
    InputSystemTest() { DeviceInfo::Current().multiTouchEnabled = true; }
    Engine engine;
    InputSystem& input = engine.Service<InputSystem>();
    void Step() { engine.Step(1.0f / 60.0f); }
};

TEST_F(InputSystemTest, ReportsBecomeInputAtTheNextInputStageAndLastOneFrame) {
    input.PointerDown(InputSystem::MouseId, 10, 20);
    input.KeyDown("A");
    // A report only joins a queue; the state that can be read stays as it was until the next step
    // takes the queue in.
    EXPECT_FALSE(input.PrimaryButtonHeld());
    EXPECT_FALSE(input.KeyPressedThisFrame("A"));

    Step();
    EXPECT_TRUE(input.PrimaryButtonHeld());
    EXPECT_EQ(input.PointerPosition(), Vec2(10, 20));
    EXPECT_TRUE(input.KeyPressedThisFrame("A"));
    EXPECT_FALSE(input.KeyPressedThisFrame("C"));
    // Two reports were made but only one counts here: FrameEvents holds the pointer's event and
    // not the key's.
    EXPECT_EQ(input.FrameEvents().size(), 1u);

    Step();
    EXPECT_TRUE(input.PrimaryButtonHeld()) << "held until released";
    EXPECT_FALSE(input.KeyPressedThisFrame("A"));
    EXPECT_TRUE(input.FrameEvents().empty());

    input.PointerMove(InputSystem::MouseId, 30, 40);
    input.PointerUp(InputSystem::MouseId, 30, 40);
    Step();
    EXPECT_FALSE(input.PrimaryButtonHeld());
    // The position outlives the release, so code that handles the release can still ask where it
    // happened.
    EXPECT_EQ(input.PointerPosition(), Vec2(30, 40));
}

TEST_F(InputSystemTest, AKeyIsHeldFromTheFrameItGoesDownUntilTheFrameItGoesUp) {
    input.KeyDown("Right");
    Step();
    EXPECT_TRUE(input.KeyPressedThisFrame("Right"));
    EXPECT_TRUE(input.KeyHeld("Right"));
    Step();
    EXPECT_FALSE(input.KeyPressedThisFrame("Right"));
    EXPECT_TRUE(input.KeyHeld("Right"));
    EXPECT_FALSE(input.KeyHeld("Left"));
    input.KeyUp("Right");
    Step();
    EXPECT_FALSE(input.KeyHeld("Right"));

    // Down and up before one frame (a script's key): pressed in that frame, never held.
    input.KeyDown("Left");
    input.KeyUp("Left");
    Step();
    EXPECT_TRUE(input.KeyPressedThisFrame("Left"));
    EXPECT_FALSE(input.KeyHeld("Left"));
}

TEST_F(InputSystemTest, ThePrimaryPointerIsTheTouchDownTheLongest) {
    // Touch 0 went down first and stays the primary pointer although touch 1 is the one that moved
    // last. When touch 0 lifts, touch 1 takes over with its own position, 960, not the 110 where
    // touch 0 ended, and the primary button stays held throughout.
    input.PointerDown(0, 100, 100);
    input.PointerDown(1, 900, 900);
    input.PointerMove(1, 950, 950);
    Step();
    EXPECT_EQ(input.PointerPosition(), Vec2(100, 100));
    EXPECT_EQ(input.PointersDown(), 2);

    input.PointerUp(0, 110, 110);
    input.PointerMove(1, 960, 960);
    Step();
    EXPECT_EQ(input.PointerPosition(), Vec2(960, 960));
    EXPECT_TRUE(input.PrimaryButtonHeld());
}

TEST_F(InputSystemTest, WithMultiTouchOffASecondTouchIsDroppedWhole) {
    DeviceInfo::Current().multiTouchEnabled = false;
    input.PointerDown(0, 100, 100);
    input.PointerDown(1, 900, 900);
    input.PointerMove(1, 950, 950);
    input.PointerUp(1, 950, 950);
    input.PointerMove(0, 120, 100);
    Step();

    // Of five reports the press and the move of touch 0 remain. The move and release of touch 1
    // must go along with its press, or later code would see a touch end that never began.
    ASSERT_EQ(input.FrameEvents().size(), 2u);
    EXPECT_EQ(input.FrameEvents()[0].pointerId, 0);
    EXPECT_EQ(input.FrameEvents()[1].pointerId, 0);
    EXPECT_EQ(input.PointersDown(), 1);
}

TEST_F(InputSystemTest, MovesAndReleasesOfTouchesNeverPressedAreIgnored) {
    input.PointerMove(4, 10, 10);
    input.PointerUp(4, 10, 10);
    input.PointerMove(InputSystem::MouseId, 5, 5);  // the mouse may hover
    Step();
    // Touch 4 was never pressed, so both its reports are dropped and only the mouse's move is
    // left.
    ASSERT_EQ(input.FrameEvents().size(), 1u);
    EXPECT_EQ(input.FrameEvents()[0].pointerId, InputSystem::MouseId);
}

}  // namespace
