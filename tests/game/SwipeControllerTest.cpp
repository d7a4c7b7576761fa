// SwipeController: pointer travel through the real pointer relay becomes a destination
// for the bound mover.
#include <gtest/gtest.h>

#include "ActorFixture.h"
#include "engine/physics/BoxCollider.h"
#include "game/input/SwipeController.h"
#include "shell/EventTriggerListener.h"

namespace Ostrel::HyperCasualGame {
namespace {

class SwipeControllerTest : public ActorFixture {
protected:
    SwipeControllerTest() {
        actor = &MakeActor([&](engine::SceneObject& object) {
            object.AddComponent<engine::BoxCollider>();
            mover = &object.AddComponent<HorizontalMover>();
        });
        scene.Build([&] {
            engine::SceneObject& pad = scene.CreateObject("SwipePad");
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
    EXPECT_NEAR(mover->DestinationPosition.x, 1.25f, 1e-5f);
    EXPECT_EQ(mover->DestinationPosition.y, 1.0f);
    EXPECT_EQ(mover->DestinationPosition.z, 7.0f);

    actor->Run();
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
    Drag(180);  // from the press at 50: the unbound drag left the recorded position alone
    EXPECT_NEAR(mover->DestinationPosition.x, 1.3f, 1e-5f);
}

TEST_F(SwipeControllerTest, WithoutARelayLogsOneError) {
    scene.Build([&] { scene.CreateObject("Bare").AddComponent<SwipeController>(); });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("SwipeController"), std::string::npos);
    EXPECT_NE(errors[0].find("'Bare'"), std::string::npos);
}

}  // namespace
}  // namespace Ostrel::HyperCasualGame
