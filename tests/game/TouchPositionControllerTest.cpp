// TouchPositionController: the destination under the pointer at the camera's distance,
// re-measured every second while the controller lives.
#include <gtest/gtest.h>

#include "ActorFixture.h"
#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/input/TouchPositionController.h"
#include "shell/EventTriggerListener.h"

namespace Ostrel::HyperCasualGame {
namespace {

// Presses the pad at the pixel of a known world point and checks that the controller finds that
// point again. ScreenOf projects the point, the relay passes the press on, and the controller
// casts the pixel back into the world at its stored distance between camera and actor. That
// distance is taken in Setup and renewed by a routine each second, so a press can meet an older
// value. Without Setup there is no mover and a press changes nothing.
class TouchPositionControllerTest : public ActorFixture {
protected:
    TouchPositionControllerTest() {
        scene.Build([&] {
            engine::SceneObject& eye = scene.CreateObject("Main Camera");
            // Ten units behind the actor and at its height, so the first distance measured is 10.
            eye.GetTransform().SetPosition({0, 1, -10});
            camera = &eye.AddComponent<engine::Camera>();
        });
        actor = &MakeActor([&](engine::SceneObject& object) {
            object.GetTransform().SetPosition({0, 1, 0});
            object.AddComponent<engine::BoxCollider>();
            mover = &object.AddComponent<HorizontalMover>();
        });
        scene.Build([&] {
            engine::SceneObject& pad = scene.CreateObject("TouchPad");
            relay = &pad.AddComponent<EventTriggerListener>();
            touch = &pad.AddComponent<TouchPositionController>();
        });
    }
    void Down(engine::Vec2 at) {
        engine::PointerEventData e;
        e.position = at;
        relay->OnPointerDown(e);
    }
    engine::Vec2 ScreenOf(engine::Vec3 world) const {
        const engine::Vec3 screen = camera->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    engine::Camera* camera = nullptr;
    GameActor* actor = nullptr;
    HorizontalMover* mover = nullptr;
    EventTriggerListener* relay = nullptr;
    TouchPositionController* touch = nullptr;
};

TEST_F(TouchPositionControllerTest, TheDestinationIsTheWorldPointUnderThePointer) {
    touch->Setup(*mover);
    // The point lies in the actor's plane, z = 0, where the stored distance of 10 brings back both
    // x and z.
    Down(ScreenOf({1.5f, 1.0f, 0.0f}));
    EXPECT_TRUE(mover->IsTouching);
    EXPECT_NEAR(mover->DestinationPosition.x, 1.5f, 1e-3f);
    EXPECT_NEAR(mover->DestinationPosition.z, 0.0f, 1e-3f);
}

TEST_F(TouchPositionControllerTest, TheDistanceIsMeasuredAgainEverySecond) {
    touch->Setup(*mover);
    // The real distance is now 20. The point pressed below lies straight ahead of the camera, so
    // its pixel stays the same and z alone tells which distance was used: -10 + 10 = 0 before the
    // renewal, -10 + 20 = 10 after it.
    actor->GetTransform().SetPosition({0, 1, 10});
    Advance(0.5f);
    Down(ScreenOf({0, 1, 10}));
    EXPECT_NEAR(mover->DestinationPosition.z, 0.0f, 1e-3f);  // still the distance of the Setup

    // 1.1 s since Setup, so the renewal has happened once.
    Advance(0.6f);
    Down(ScreenOf({0, 1, 10}));
    EXPECT_NEAR(mover->DestinationPosition.z, 10.0f, 1e-3f);
}

TEST_F(TouchPositionControllerTest, EventsBeforeSetupAreIgnored) {
    Down(ScreenOf({1.5f, 1.0f, 0.0f}));
    EXPECT_FALSE(mover->IsTouching);
    EXPECT_EQ(mover->DestinationPosition, engine::Vec3(0.0f));
}

TEST_F(TouchPositionControllerTest, ADestroyedControllerStopsMeasuring) {
    touch->Setup(*mover);
    auto& routines = engine.Service<engine::RoutineScheduler>();
    // Compared as a difference below, because the scheduler may be running routines of others too.
    const int pending = routines.RunningCount();
    ASSERT_GE(pending, 1);
    scene.Destroy(touch->GetSceneObject());
    Advance(1.1f);  // the pending call fires into a dead handle and arms nothing
    EXPECT_EQ(routines.RunningCount(), pending - 1);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace Ostrel::HyperCasualGame
