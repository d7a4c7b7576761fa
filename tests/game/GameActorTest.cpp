// The actor's state machine, its dispatch to behaviours and its behaviour lookup.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/actor/GameActor.h"
#include "game/actor/GameActorBranch.h"

namespace Ostrel::HyperCasualGame {
namespace {

using State = GameActor::ActorState;
using Lines = std::vector<std::string>;

// Records every hook it receives, with the state the actor is in at that moment.
class Probe : public GameActorComponent {
public:
    // The sink is held by reference and has to outlive the probe; the tag tells several probes in
    // one journal apart.
    explicit Probe(Lines& sink, std::string name = "p") : journal(sink), tag(std::move(name)) {}
    // The tick is noted before the callback runs, so the line shows the state the tick arrived in
    // even when the callback changes it.
    void OnFixedUpdate() override { Note("tick"); if (onTick) onTick(); }
    void OnReset() override { Note("reset"); }
    void OnStart() override { Note("start"); }
    void OnGoal() override { Note("goal"); }
    void OnDefeated() override { Note("defeated"); }
    std::function<void()> onTick;

private:
    // Writes lines such as "p:tick@Running". The state's numeric value indexes the name table, so
    // the table has to keep the order of ActorState.
    void Note(const char* hook) {
        static const char* names[] = {"Idle", "Running", "Goal"};
        journal.push_back(tag + ":" + hook + "@" + names[static_cast<int>(actor->State())]);
    }
    Lines& journal;
    std::string tag;
};

// Adds nothing but a type of its own, which lets the lookup tests tell an exact type match from a
// match through the base class.
class DerivedProbe : public Probe {
public:
    using Probe::Probe;
};

class GameActorTest : public ::testing::Test {
protected:
    // Builds an actor at `position` carrying the behaviours that `add` puts on it.
    GameActor& MakeActor(const std::function<void(engine::SceneObject&)>& add = {},
                         engine::Vec3 position = {1, 2, 3}) {
        GameActor* actor = nullptr;
        scene.Build([&] {
            engine::SceneObject& object = scene.CreateObject("Player");
            // Set before the actor is added, so this is the position the actor records at creation
            // and ResetGame returns to.
            object.GetTransform().SetPosition(position);
            actor = &object.AddComponent<GameActor>();
            if (add) add(object);
            else object.AddComponent<Probe>(journal);
        });
        return *actor;
    }
    Lines Take() { return std::exchange(journal, {}); }
    void FixedTick() { engine.Step(engine.Clock().fixedDeltaTime); }

    // Members are destroyed in reverse order, so the journal, declared ahead of the engine,
    // outlives the engine and the probes in its scene that refer to it.
    Lines journal;
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
};

// One row of the state table. The result counts only for TryDefeat and TryGoal; the test takes
// none from the other operations, so their rows hold false.
struct TransitionCase {
    State from;
    const char* operation;
    State to;
    Lines hooks;
    bool result;
};

class GameActorTransitionTest : public GameActorTest, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(GameActorTransitionTest, FollowsTheStateTable) {
    const TransitionCase& c = GetParam();
    GameActor& actor = MakeActor();
    if (c.from == State::Running) actor.Run();
    // Goal can only be entered from Running, so this starting state takes a Run first.
    if (c.from == State::Goal) {
        actor.Run();
        ASSERT_TRUE(actor.TryGoal());
    }
    ASSERT_EQ(actor.State(), c.from);
    Take();

    // The name in the row must match one of these spellings; any other calls nothing and leaves
    // the result false.
    const std::string op = c.operation;
    bool result = false;
    if (op == "Run") actor.Run();
    if (op == "Stop") actor.Stop();
    if (op == "ResetGame") actor.ResetGame();
    if (op == "TryDefeat") result = actor.TryDefeat();
    if (op == "TryGoal") result = actor.TryGoal();

    EXPECT_EQ(actor.State(), c.to);
    EXPECT_EQ(Take(), c.hooks);
    EXPECT_EQ(result, c.result);
}

// The state after the @ is the one the hook sees, and it is already the new one: a defeat is heard
// as "p:defeated@Idle". Run sends the start hook even when already running, Stop sends no hook,
// and a refused TryDefeat or TryGoal changes nothing.
INSTANTIATE_TEST_SUITE_P(
    AllStates, GameActorTransitionTest,
    ::testing::Values(
        TransitionCase{State::Idle, "Run", State::Running, {"p:start@Running"}, false},
        TransitionCase{State::Running, "Run", State::Running, {"p:start@Running"}, false},
        TransitionCase{State::Goal, "Run", State::Running, {"p:start@Running"}, false},
        TransitionCase{State::Idle, "Stop", State::Idle, {}, false},
        TransitionCase{State::Running, "Stop", State::Idle, {}, false},
        TransitionCase{State::Goal, "Stop", State::Idle, {}, false},
        TransitionCase{State::Idle, "ResetGame", State::Idle, {"p:reset@Idle"}, false},
        TransitionCase{State::Running, "ResetGame", State::Idle, {"p:reset@Idle"}, false},
        TransitionCase{State::Goal, "ResetGame", State::Idle, {"p:reset@Idle"}, false},
        TransitionCase{State::Running, "TryDefeat", State::Idle, {"p:defeated@Idle"}, true},
        TransitionCase{State::Idle, "TryDefeat", State::Idle, {}, false},
        TransitionCase{State::Goal, "TryDefeat", State::Goal, {}, false},
        TransitionCase{State::Running, "TryGoal", State::Goal, {"p:goal@Goal"}, true},
        TransitionCase{State::Idle, "TryGoal", State::Idle, {}, false},
        TransitionCase{State::Goal, "TryGoal", State::Goal, {}, false}));

TEST_F(GameActorTest, FixedTicksReachBehavioursOnlyWhileNotIdle) {
    GameActor& actor = MakeActor();
    EXPECT_EQ(actor.State(), State::Idle);
    FixedTick();
    EXPECT_TRUE(Take().empty());

    actor.Run();
    Take();
    FixedTick();
    EXPECT_EQ(Take(), (Lines{"p:tick@Running"}));

    // Reaching the goal does not end the ticks; only Idle does.
    actor.TryGoal();
    Take();
    FixedTick();
    EXPECT_EQ(Take(), (Lines{"p:tick@Goal"}));

    actor.Stop();
    FixedTick();
    EXPECT_TRUE(Take().empty());
}

TEST_F(GameActorTest, DispatchFollowsTheObjectsOrderAndSkipsStoppedBehaviours) {
    Probe* b = nullptr;
    GameActor& actor = MakeActor([&](engine::SceneObject& object) {
        object.AddComponent<Probe>(journal, "a");
        b = &object.AddComponent<Probe>(journal, "b");
        object.AddComponent<Probe>(journal, "c");
    });
    // Stopped before the run, so b misses all three kinds of hook below while a and c keep the
    // order they were added in.
    b->IsStop = true;
    actor.Run();
    FixedTick();
    actor.TryDefeat();
    EXPECT_EQ(Take(), (Lines{"a:start@Running", "c:start@Running", "a:tick@Running", "c:tick@Running",
                             "a:defeated@Idle", "c:defeated@Idle"}));
}

TEST_F(GameActorTest, StoppingDuringADispatchTakesEffectFromTheNextOne) {
    Probe* a = nullptr;
    Probe* b = nullptr;
    Probe* c = nullptr;
    GameActor& actor = MakeActor([&](engine::SceneObject& object) {
        a = &object.AddComponent<Probe>(journal, "a");
        b = &object.AddComponent<Probe>(journal, "b");
        c = &object.AddComponent<Probe>(journal, "c");
    });
    a->onTick = [&] {
        b->IsStop = true;  // already in this tick's snapshot
        c->IsStop = false;
    };
    c->IsStop = true;  // left out of this tick's snapshot
    actor.Run();
    Take();
    // The list for this tick is a and b. The callback of a flips both flags, yet b still gets its
    // tick and c gets none.
    FixedTick();
    EXPECT_EQ(Take(), (Lines{"a:tick@Running", "b:tick@Running"}));
    a->onTick = {};
    FixedTick();
    EXPECT_EQ(Take(), (Lines{"a:tick@Running", "c:tick@Running"}));
}

TEST_F(GameActorTest, LookupMatchesTheExactTypeOnlyAndFindsStoppedBehaviours) {
    DerivedProbe* derived = nullptr;
    GameActor& onlyDerived = MakeActor([&](engine::SceneObject& object) {
        derived = &object.AddComponent<DerivedProbe>(journal);
    });
    // A lookup that accepted subclasses would return the derived probe here instead of null.
    EXPECT_EQ(onlyDerived.GetGameActorComponent<Probe>(), nullptr);
    EXPECT_EQ(onlyDerived.GetGameActorComponent<DerivedProbe>(), derived);

    Probe* base = nullptr;
    GameActor& both = MakeActor([&](engine::SceneObject& object) {
        // The derived probe comes first, so a lookup that also took subclasses would stop at it
        // before reaching the plain one.
        object.AddComponent<DerivedProbe>(journal);
        base = &object.AddComponent<Probe>(journal);
    });
    base->IsStop = true;
    EXPECT_EQ(both.GetGameActorComponent<Probe>(), base);

    // The destroyed probe is no longer found even before another step, and the derived one is not
    // offered in its place.
    scene.Destroy(*base);
    EXPECT_EQ(both.GetGameActorComponent<Probe>(), nullptr);
}

TEST_F(GameActorTest, BehavioursAddedAfterCreationAreNotGathered) {
    GameActor& actor = MakeActor();
    actor.GetSceneObject().AddComponent<DerivedProbe>(journal, "late");
    EXPECT_EQ(actor.GetGameActorComponent<DerivedProbe>(), nullptr);
}

TEST_F(GameActorTest, ResetRestoresThePositionRecordedAtCreationAndNothingElse) {
    GameActor& actor = MakeActor({}, {1, 2, 3});
    engine::Transform& transform = actor.GetTransform();
    // Moves the actor after creation but before the run, so a reset to the place where the run
    // began would give 5, 5, 5 and fail.
    transform.SetPosition({5, 5, 5});
    const engine::Quat turned = engine::math::FromEuler({0, 30, 0});
    transform.SetRotation(turned);
    actor.Run();
    transform.SetPosition({7, 7, 40});
    actor.ResetGame();
    EXPECT_EQ(transform.Position(), engine::Vec3(1, 2, 3));
    // For unit quaternions a dot product of 1 means the same rotation, so the turn outlived the
    // reset.
    EXPECT_FLOAT_EQ(glm::dot(transform.Rotation(), turned), 1.0f);
}

TEST_F(GameActorTest, BranchesOnActiveDescendantsLearnTheirActor) {
    GameActorBranch* active = nullptr;
    GameActorBranch* inactive = nullptr;
    GameActor* actor = nullptr;
    scene.Build([&] {
        engine::SceneObject& root = scene.CreateObject("Player");
        engine::SceneObject& body = scene.CreateObject("Body", &root.GetTransform());
        engine::SceneObject& hidden = scene.CreateObject("Hidden", &root.GetTransform());
        hidden.SetActive(false);
        actor = &root.AddComponent<GameActor>();
        // Two levels below the actor and added after it, but within the same build, so it is still
        // found.
        active = &scene.CreateObject("Arm", &body.GetTransform()).AddComponent<GameActorBranch>();
        inactive = &hidden.AddComponent<GameActorBranch>();
    });
    EXPECT_EQ(active->Actor(), actor);
    EXPECT_EQ(inactive->Actor(), nullptr);
    inactive->Setup(*actor);
    EXPECT_EQ(inactive->Actor(), actor);
}

}  // namespace
}  // namespace Ostrel::HyperCasualGame
