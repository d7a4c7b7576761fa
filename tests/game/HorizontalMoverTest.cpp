// HorizontalMover: steering to the destination and stopping flush against the real side
// walls of a course piece (boxes on layer 30, found by Bullet ray casts).
#include <gtest/gtest.h>

#include "ActorFixture.h"
#include "PieceTemplates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/input/HorizontalMover.h"
#include "game/temperature/TempManager.h"

namespace Ostrel::HyperCasualGame {
namespace {

// Steers a kinematic actor between the inner walls of a piece and compares its position after
// fixed ticks with values worked out by hand. Make builds the piece and the actor and must come
// first, since both pointers are null until then. A test then starts the run and calls Steer,
// which sets the pointer state and the destination and runs one tick. The two parameterized suites
// derive from this fixture and feed it a table of cases.
class HorizontalMoverTest : public ActorFixture {
protected:
    // A 4-unit-wide piece (inner wall faces at x = -2 and 2) and a 1-unit actor on it.
    void Make(bool withCollider = true) {
        MakePiece("Piece", 4.0f, 20.0f).Instantiate();
        actor = &MakeActor([&](engine::SceneObject& object) {
            // Gravity and contact forces do not move a kinematic body, so a change of x during a
            // tick comes from the mover.
            object.AddComponent<engine::Rigidbody>().SetKinematic(true);
            if (withCollider) object.AddComponent<engine::BoxCollider>();
            mover = &object.AddComponent<HorizontalMover>();
        });
        actor->GetTransform().SetPosition({0.0f, 0.5f, 3.0f});
        FixedTick();  // the walls enter the physics world
    }
    float X() const { return actor->GetTransform().Position().x; }
    void Steer(float destinationX) {
        mover->IsTouching = true;
        // The y and z of 9 are decoys: the steering cases expect the actor to keep y = 0.5 and z =
        // 3, so only x may be used.
        mover->DestinationPosition = {destinationX, 9.0f, 9.0f};
        FixedTick();
    }

    GameActor* actor = nullptr;
    HorizontalMover* mover = nullptr;
};

struct SteerCase {
    const char* name;
    float destinationX;
    // Where the actor's centre ends up. Destination 1.8 would put its side at 1.8 + 0.5 = 2.3,
    // past the face at 2, so it stops at 2 - 0.5 = 1.5.
    float expectedX;
};

class HorizontalMoverSteerTest : public HorizontalMoverTest,
                                 public ::testing::WithParamInterface<SteerCase> {};

TEST_P(HorizontalMoverSteerTest, ReachesTheDestinationOrStopsWithItsSideOnTheWall) {
    Make();
    actor->Run();
    Steer(GetParam().destinationX);
    EXPECT_NEAR(X(), GetParam().expectedX, 1e-3f);
    EXPECT_FLOAT_EQ(actor->GetTransform().Position().y, 0.5f);
    // Running moved nothing else, so z is where it was.
    EXPECT_FLOAT_EQ(actor->GetTransform().Position().z, 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, HorizontalMoverSteerTest,
                         ::testing::Values(SteerCase{"InsideRight", 1.2f, 1.2f},
                                           SteerCase{"InsideLeft", -0.7f, -0.7f},
                                           SteerCase{"UpToTheFace", 1.5f, 1.5f},
                                           SteerCase{"SideWouldReachTheRightWall", 1.8f, 1.5f},
                                           SteerCase{"SideWouldReachTheLeftWall", -1.9f, -1.5f},
                                           SteerCase{"BeyondRight", 5.0f, 1.5f},
                                           SteerCase{"BeyondLeft", -9.0f, -1.5f},
                                           SteerCase{"InPlace", 0.0f, 0.0f}),
                         [](const auto& test) { return std::string(test.param.name); });

struct HeightCase {
    const char* name;
    float y;
};

class HorizontalMoverHeightTest : public HorizontalMoverTest,
                                  public ::testing::WithParamInterface<HeightCase> {};

// Ice and water run low, a cloud floats high: the walls stop each, on either side.
TEST_P(HorizontalMoverHeightTest, DraggingFurtherOnEitherSideNeverPushesThroughTheWall) {
    Make();
    actor->GetTransform().SetPosition({0.0f, GetParam().y, 3.0f});
    actor->Run();
    for (float side : {1.0f, -1.0f}) {
        // From the second destination on, the actor already stands with its side on the wall, so
        // these steps check that a start in contact still holds.
        for (float destination : {5.0f, 6.0f, 8.0f, 30.0f}) {
            Steer(side * destination);
            EXPECT_NEAR(X(), side * 1.5f, 1e-3f) << "towards " << side * destination;
        }
    }
    // Moving away from the left wall must work as well: contact stops only the motion into it.
    Steer(-0.5f);
    EXPECT_NEAR(X(), -0.5f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Phases, HorizontalMoverHeightTest,
                         ::testing::Values(HeightCase{"OnTheGround", TempManager::GroundHeight},
                                           HeightCase{"AsACloud", TempManager::CloudHeight}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(HorizontalMoverTest, MovesOnlyWhileTouchingAndRunning) {
    Make();
    mover->DestinationPosition = {1.0f, 0, 0};
    actor->Run();
    FixedTick();
    EXPECT_EQ(X(), 0.0f);  // no pointer down

    actor->Stop();
    // Steer leaves IsTouching set, so from here on the actor's state alone keeps it in place.
    Steer(1.0f);
    EXPECT_EQ(X(), 0.0f);
    actor->Run();
    ASSERT_TRUE(actor->TryGoal());
    Steer(1.0f);
    EXPECT_EQ(X(), 0.0f);
}

TEST_F(HorizontalMoverTest, WithoutAColliderLogsOneErrorAndSkipsTheStep) {
    Make(false);
    actor->Run();
    Steer(1.0f);
    // A second failing step must not add a second error.
    Steer(1.0f);
    EXPECT_EQ(X(), 0.0f);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("HorizontalMover"), std::string::npos);
    EXPECT_NE(errors[0].find("'Player'"), std::string::npos);
}

}  // namespace
}  // namespace Ostrel::HyperCasualGame
