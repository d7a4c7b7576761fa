// GroundManager: pieces laid end to end, the fixed and the seeded random middle, the side
// walls every piece brings, and a course laid again over the pieces of the last one.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <set>
#include <string>
#include <vector>

#include "ActorFixture.h"
#include "PieceTemplates.h"
#include "ProgressSandbox.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/course/GroundManager.h"

namespace Ostrel::HyperCasualGame {
namespace {

// Lays courses from small templates in a live scene and checks them by piece names, positions and
// wall colliders. ResetAtLevel is the usual path: the level in the progress record seeds the draw,
// the manager lays the course, and one frame lets the destroyed objects go. Pieces and Names then
// read the course back from the manager's children. Several tests lay a second course, since
// pieces of the last one may be kept and moved.
class GroundManagerTest : public ActorFixture {
protected:
    // MakePiece takes the floor's width and then its length. The four random templates are equal
    // in size, so tests that depend on places swap in others of different lengths.
    GroundManagerTest() {
        scene.Build([&] { manager = &scene.CreateObject("GroundManager").AddComponent<GroundManager>(); });
        manager->startGroundUnit = MakePiece("Start", 4, 10);
        manager->goalGroundUnit = MakePiece("Goal", 4, 30);
        for (const char* name : {"A", "B", "C", "D"}) manager->randomGroundUnits.push_back(MakePiece(name, 4, 5));
    }
    // The pieces of the current course, in order (those being destroyed left out).
    std::vector<GroundUnit*> Pieces() const {
        std::vector<GroundUnit*> out;
        // Destroyed children stay in the list until the frame ends, hence the check. Each live
        // child must have a GroundUnit, as Names dereferences every entry.
        for (engine::Transform* child : manager->GetTransform().Children())
            if (child->GetSceneObject().IsAlive()) out.push_back(child->GetSceneObject().GetComponent<GroundUnit>());
        return out;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (GroundUnit* piece : Pieces()) out.push_back(piece->GetSceneObject().Name());
        return out;
    }
    // The level must be written before the reset, which reads it as the seed. The frame after it
    // completes the destruction of replaced objects, so child and object counts are settled on
    // return.
    std::vector<std::string> ResetAtLevel(int level) {
        progress.Record().level = level;
        manager->ResetGame();
        engine.Step(1 / 60.0f);
        return Names();
    }

    ProgressSandbox progress;
    // Owned by its scene object; the fixture only points to it.
    GroundManager* manager = nullptr;
};

TEST_F(GroundManagerTest, EachPieceBeginsWhereThePreviousEnds) {
    manager->useStaticStage = true;
    manager->staticStageGroundUnits = {MakePiece("Middle", 4, 20)};
    manager->ResetGame();
    const std::vector<GroundUnit*> pieces = Pieces();
    ASSERT_EQ(pieces.size(), 3u);
    // Places are centres: the start of length 10 ends at 5, the middle of 20 runs from 5 to 25
    // around 15, and the goal of 30 runs from 25 to 55 around 40.
    const float centres[] = {0.0f, 15.0f, 40.0f};
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i]->GetTransform().LocalPosition(), engine::Vec3(0, 0, centres[i])) << i;
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"Start", "Middle", "Goal"}));
}

TEST_F(GroundManagerTest, EveryPieceHasWallsOnLayer30FlushWithItsFloorAndOverTheCloud) {
    manager->useStaticStage = true;
    manager->staticStageGroundUnits = {MakePiece("Wide", 6, 20)};
    manager->ResetGame();
    // Index 1 is the middle piece, between start and goal.
    GroundUnit& wide = *Pieces()[1];
    struct Expected {
        const char* name;
        float x;
    };
    // The floor is 6 wide and a wall 1 thick, so a wall whose inner face meets the floor's edge at
    // 3 has its centre at 3.5.
    for (const Expected& wall : {Expected{"LeftWall", -3.5f}, Expected{"RightWall", 3.5f}}) {
        engine::SceneObject* found = nullptr;
        for (engine::Transform* child : wide.GetTransform().Children())
            if (child->GetSceneObject().Name() == wall.name) found = &child->GetSceneObject();
        ASSERT_NE(found, nullptr) << wall.name;
        EXPECT_EQ(found->Layer(), 30);
        EXPECT_NE(found->GetComponent<engine::BoxCollider>(), nullptr);
        // The collider is a unit cube; its real size comes from the transform's scale, 1 by 16 by
        // the piece's length of 20.
        EXPECT_EQ(found->GetComponent<engine::BoxCollider>()->Size(), engine::Vec3(1.0f));
        EXPECT_EQ(found->GetTransform().Position(), engine::Vec3(wall.x, 0, 15)) << wall.name;
        EXPECT_EQ(found->GetTransform().LossyScale(), engine::Vec3(1, 16, 20)) << wall.name;
    }
}

// An empty fixed list and a random length of 0 are both valid settings, so neither logs an error.
// The goal's centre is 5 + 15 = 20.
TEST_F(GroundManagerTest, NoMiddlePiecesGiveStartThenGoal) {
    const std::vector<std::string> startThenGoal{"Start", "Goal"};
    manager->useStaticStage = true;
    EXPECT_EQ(ResetAtLevel(1), startThenGoal);
    manager->useStaticStage = false;
    manager->randomStageLength = 0;
    EXPECT_EQ(ResetAtLevel(1), startThenGoal);
    EXPECT_EQ(Pieces()[1]->GetTransform().LocalPosition().z, 20.0f);
    EXPECT_TRUE(errors.empty());
}

TEST_F(GroundManagerTest, TheLevelSeedsTheRandomCourse) {
    const std::vector<std::string> first = ResetAtLevel(1);
    ASSERT_EQ(first.size(), 9u);  // start, seven random, goal
    EXPECT_EQ(ResetAtLevel(1), first);
    const std::vector<std::string> next = ResetAtLevel(2);
    EXPECT_EQ(next.size(), 9u);
    // This holds for these two seeds and this pool, not by rule: two levels may draw the same
    // course, so a change to the pool or the draw can break this line.
    EXPECT_NE(next, first);
    // Going back to level 1 after level 2 shows that the draw depends on the level alone and not
    // on the draws before it.
    EXPECT_EQ(ResetAtLevel(1), first);
}

TEST_F(GroundManagerTest, TheDrawReachesEveryTemplateOfThePoolAndNothingElse) {
    std::set<std::string> drawn;
    // Ten levels of seven draws each give 70 chances for the four templates to turn up.
    for (int level = 1; level <= 10; ++level) {
        const std::vector<std::string> course = ResetAtLevel(level);
        // Cuts off the start and the goal, which are not drawn.
        drawn.insert(course.begin() + 1, course.end() - 1);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"A", "B", "C", "D"}));
}

TEST_F(GroundManagerTest, AResetReplacesThePreviousCourseAtTheEndOfTheFrame) {
    manager->randomStageLength = 3;
    ResetAtLevel(1);
    // Counted with a full course in place, so an equal count after the second reset means that no
    // object was left behind or lost.
    const int before = static_cast<int>(scene.ObjectCount());
    ResetAtLevel(1);
    EXPECT_EQ(static_cast<int>(scene.ObjectCount()), before);
    // Start, three random pieces and the goal.
    EXPECT_EQ(manager->GetTransform().ChildCount(), 5);
}

// What a reader of the course sees: each piece's name and place, and each of its parts'
// name and world position.
std::vector<std::string> Layout(const engine::Transform& manager) {
    std::vector<std::string> out;
    for (const engine::Transform* piece : manager.Children()) {
        if (!piece->GetSceneObject().IsAlive()) continue;
        const engine::Vec3 at = piece->LocalPosition();
        out.push_back(fmt::format("{} at {} {} {}", piece->GetSceneObject().Name(), at.x, at.y, at.z));
        for (const engine::Transform* part : piece->Children()) {
            // Parts are read in world space, so a wall or floor that did not follow its moved
            // piece gives a different line.
            const engine::Vec3 p = part->Position();
            out.push_back(fmt::format("  {} at {} {} {}", part->GetSceneObject().Name(), p.x, p.y, p.z));
        }
    }
    return out;
}

TEST_F(GroundManagerTest, ACourseLaidAgainLooksLikeOneLaidFresh) {
    // Pieces of different lengths, so that a piece kept from the last course must move.
    manager->randomGroundUnits = {MakePiece("A", 4, 5), MakePiece("B", 6, 10), MakePiece("C", 4, 15)};
    // Covers the same level twice, a change, a return to an earlier level and a longer chain; only
    // the last course of each run is compared.
    const std::vector<std::vector<int>> levelRuns{{1, 1}, {1, 2}, {2, 1, 2}, {1, 2, 3, 4}};
    for (const std::vector<int>& levels : levelRuns) {
        for (int level : levels) ResetAtLevel(level);
        GroundManager* fresh = nullptr;
        // On the same spot: a piece's walls are placed in world x at its creation.
        scene.Build([&] { fresh = &scene.CreateObject("Fresh").AddComponent<GroundManager>(); });
        fresh->startGroundUnit = manager->startGroundUnit;
        fresh->randomGroundUnits = manager->randomGroundUnits;
        fresh->goalGroundUnit = manager->goalGroundUnit;
        // The record still holds the last level of the run, so this manager draws from the same
        // seed. It has no earlier pieces to keep, which makes it the reference.
        fresh->ResetGame();
        EXPECT_EQ(Layout(manager->GetTransform()), Layout(fresh->GetTransform())) << "levels " << levels.back();
        scene.Destroy(fresh->GetSceneObject());
        // Ends the frame so that the reference course is gone before the next round begins.
        engine.Step(1 / 60.0f);
    }
}

TEST_F(GroundManagerTest, APieceMovedToItsNewPlaceTakesItsWallsAlongInThePhysicsWorld) {
    manager->randomGroundUnits = {MakePiece("A", 4, 5), MakePiece("B", 6, 10), MakePiece("C", 4, 15)};
    ResetAtLevel(1);
    FixedTicks(2);  // the first course settles in the physics world
    ResetAtLevel(5);  // a course that differs early (level 2 differs only at its end)
    // One tick brings the moved walls into the physics world before the rays are cast.
    FixedTick();
    for (GroundUnit* piece : Pieces()) {
        const engine::Vec3 centre = piece->GetTransform().Position();
        engine::RaycastHit hit;
        // The ray starts half a unit above the floor's centre and goes sideways; the mask limits
        // it to the wall layer.
        ASSERT_TRUE(engine::PhysicsWorld::Current().Raycast(centre + engine::Vec3(0, 0.5f, 0), {1, 0, 0}, hit, 20.0f,
                                                             1u << GroundUnit::WallLayer))
            << piece->GetSceneObject().Name() << " at " << centre.z;
        // A collider left at its old place would be missed here or would belong to another piece.
        EXPECT_EQ(hit.collider->GetTransform().Parent(), &piece->GetTransform())
            << piece->GetSceneObject().Name() << " at " << centre.z;
        // The wall's inner face lies at half the floor's width: 2 for a width of 4, 3 for a width
        // of 6.
        EXPECT_NEAR(hit.point.x, 0.5f * piece->ground->LossyScale().x, 1e-3f);
    }
}

TEST_F(GroundManagerTest, APieceThatLostAWallIsMadeAnew) {
    ResetAtLevel(1);
    engine::Transform& piece = Pieces()[1]->GetTransform();
    // Destroying inside the loop is possible because the child list changes only when the frame
    // ends.
    for (engine::Transform* part : piece.Children())
        if (part->GetSceneObject().Name() == "LeftWall") scene.Destroy(part->GetSceneObject());
    engine.Step(1 / 60.0f);
    ResetAtLevel(1);
    std::vector<std::string> parts;
    for (engine::Transform* part : Pieces()[1]->GetTransform().Children()) parts.push_back(part->GetSceneObject().Name());
    // The exact list also rules out a kept piece that was given a second RightWall.
    EXPECT_EQ(parts, (std::vector<std::string>{"Floor", "LeftWall", "RightWall"}));
}

TEST_F(GroundManagerTest, AResetDestroysWhatIsUnderTheManagerButNotAPiece) {
    ResetAtLevel(1);
    // The reference turns false once its object is destroyed, so it can be tested after the reset.
    const engine::Ref<engine::SceneObject> stray = scene.CreateObject("Stray", &manager->GetTransform());
    ResetAtLevel(1);
    EXPECT_FALSE(stray);
    EXPECT_EQ(Names().size(), 9u);
}

// Unlike a length of 0, an empty pool with pieces still to draw is an error, and the message names
// the field to fill.
TEST_F(GroundManagerTest, AnEmptyPoolLogsAnErrorAndLaysNoMiddlePieces) {
    manager->randomGroundUnits.clear();
    EXPECT_EQ(ResetAtLevel(1), (std::vector<std::string>{"Start", "Goal"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("randomGroundUnits"), std::string::npos);
}

}  // namespace
}  // namespace Ostrel::HyperCasualGame
