// SwipeController: pointer travel through the real pointer relay becomes a destination
// for the bound mover.
#include <gtest/gtest.h>

#include "ActorFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "game/input/SwipeController.h"
#include "shell/EventTriggerListener.h"

namespace Ostrel::HyperCasualGame {
namespace {

// Feeds pointer events to the relay on the pad and reads what SwipeController makes of them on the
// mover: a destination and a touching flag. The actor itself moves only later, when a fixed tick
// takes the running actor to that destination. Setup binds the mover and has to come before any
// event that should steer. With speed at 10, a hundred pixels are one unit, which the expected
// numbers rest on.
class SwipeControllerTest : public ActorFixture {
protected:
    SwipeControllerTest() {
        actor = &MakeActor([&](engine::SceneObject& object) {
            object.AddComponent<engine::BoxCollider>();
            mover = &object.AddComponent<HorizontalMover>();
        });
        scene.Build([&] {
            engine::SceneObject& pad = scene.CreateObject("SwipePad");
            // The controller hears the pointer through a relay on its own object; without one it
            // logs an error.
            relay = &pad.AddComponent<EventTriggerListener>();
            swipe = &pad.AddComponent<SwipeController>();
            swipe->speed = 10.0f;
        });
    }
    engine::PointerEventData At(float x, float y = 300.0f) {
        engine::PointerEventData e;
        e.position = {x, y};
        return e;
    }
    void Down(float x) { auto e = At(x); relay->OnPointerDown(e); }
    void Drag(float x, float y = 300.0f) { auto e = At(x, y); relay->OnDrag(e); }
    void Up(float x) { auto e = At(x); relay->OnPointerUp(e); }

    GameActor* actor = nullptr;
    HorizontalMover* mover = nullptr;
    EventTriggerListener* relay = nullptr;
    SwipeController* swipe = nullptr;
};

TEST_F(SwipeControllerTest, HundredPixelsAtSpeedTenAskForOneUnitFromTheActor) {
    swipe->Setup(*mover);
    actor->GetTransform().SetPosition({0.25f, 1.0f, 7.0f});
    Down(400);
    EXPECT_TRUE(mover->IsTouching);
    Drag(500, 900);  // vertical travel is ignored
    // 0.25 from the actor plus 100 pixels x 10 x 0.001 gives 1.25. Height and depth come from the
    // actor as it stands, so the drag up to 900 leaves y at 1.
    EXPECT_NEAR(mover->DestinationPosition.x, 1.25f, 1e-5f);
    EXPECT_EQ(mover->DestinationPosition.y, 1.0f);
    EXPECT_EQ(mover->DestinationPosition.z, 7.0f);

    actor->Run();
    // A single tick covers the whole way to the destination.
    FixedTick();
    EXPECT_NEAR(actor->GetTransform().Position().x, 1.25f, 1e-5f);
    Up(500);
    EXPECT_FALSE(mover->IsTouching);
}

TEST_F(SwipeControllerTest, TravelIsMeasuredFromTheActorNotFromThePreviousDestination) {
    swipe->Setup(*mover);
    Down(0);
    Drag(100);
    Drag(200);  // the actor has not moved: still 1 unit from it, not 2
    EXPECT_NEAR(mover->DestinationPosition.x, 1.0f, 1e-5f);
    // Each drag also moves the recorded pointer: from 200 back to 150 is -50 pixels, so -0.5 from
    // the actor at 0.
    Drag(150);
    EXPECT_NEAR(mover->DestinationPosition.x, -0.5f, 1e-5f);
}

TEST_F(SwipeControllerTest, EventsBeforeSetupRecordThePointerAndTouchNothing) {
    Down(50);
    Drag(80);
    Up(80);
    EXPECT_FALSE(mover->IsTouching);
    EXPECT_EQ(mover->DestinationPosition, engine::Vec3(0.0f));

    swipe->Setup(*mover);
    // 180 - 50 = 130 pixels, so 1.3; measured from the ignored drag at 80 it would be 1.0.
    Drag(180);  // from the press at 50: the unbound drag left the recorded position alone
    EXPECT_NEAR(mover->DestinationPosition.x, 1.3f, 1e-5f);
}

// Held for a number of frames, a key travels as far as a drag of its pixels per second.
TEST_F(SwipeControllerTest, ArrowKeysSteerTheSameDistanceAsTheEquivalentDrag) {
    swipe->Setup(*mover);
    actor->Run();
    auto& input = engine.Service<engine::InputSystem>();
    // A frame as long as a tick lets the actor reach each destination before the next drag. As
    // travel counts from the actor, two drags within one tick would not add up: the second would
    // replace the first.
    const float frame = engine.Clock().fixedDeltaTime;
    const int frames = 30;
    const float step = SwipeController::KeyDragPixelsPerSecond * frame;

    Down(0);
    for (int i = 1; i <= frames; ++i) {
        // Positions are absolute, so successive drags lie one step of pixels apart.
        Drag(step * static_cast<float>(i));
        engine.Step(frame);
    }
    Up(step * frames);
    const float dragged = actor->GetTransform().Position().x;
    ASSERT_NEAR(dragged, step * frames * swipe->speed * SwipeController::Multiplier, 1e-4f);

    const struct {
        const char* key;
        float sign;
    } cases[] = {{"Left", -1.0f}, {"Right", 1.0f}};
    // The order matters: Left starts where the drag ended and returns to 0, and Right then starts
    // from that 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        input.KeyDown(c.key);
        for (int i = 0; i < frames; ++i) engine.Step(frame);
        input.KeyUp(c.key);
        // One more frame lets the controller notice the release and clear the touching flag.
        engine.Step(frame);
        EXPECT_FALSE(mover->IsTouching);
        // Left brings the actor back to 0; Right takes it as far as the drag did.
        EXPECT_NEAR(actor->GetTransform().Position().x, c.sign > 0 ? dragged : 0.0f, 1e-4f);
    }
}

TEST_F(SwipeControllerTest, ReleasingAKeyKeepsAHeldPointerSteering) {
    swipe->Setup(*mover);
    auto& input = engine.Service<engine::InputSystem>();
    Down(100);
    input.KeyDown("Right");
    engine.Step(1.0f / 60.0f);
    input.KeyUp("Right");
    engine.Step(1.0f / 60.0f);
    // Key and pointer share the one flag, so the key's release may not clear it while the pointer
    // is still down.
    EXPECT_TRUE(mover->IsTouching);
    Up(100);
    EXPECT_FALSE(mover->IsTouching);
}

TEST_F(SwipeControllerTest, WithoutARelayLogsOneError) {
    // The error comes while the scene is built, before any event, and names both the component and
    // its object.
    scene.Build([&] { scene.CreateObject("Bare").AddComponent<SwipeController>(); });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("SwipeController"), std::string::npos);
    EXPECT_NE(errors[0].find("'Bare'"), std::string::npos);
}

}  // namespace
}  // namespace Ostrel::HyperCasualGame
