// The lifecycle funnel and the frame order, observed through a probe component.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"

namespace engine {
namespace {

// Checks lifecycle hooks by writing each call down as a line of text and comparing the lines with
// an exact expected list, so a missing, extra or misplaced call fails. Probe components append to
// the vector that journal points at, which the LifecycleTest fixture sets to its own log; Take
// hands out the lines and empties the log between steps. Tests change the scene, read what ran at
// once, then call engine.Step to see what the frame adds. The fixed tick and template tests build
// engines of their own and look at counters and lookups instead.
std::vector<std::string>* journal = nullptr;

class Probe : public Component {
public:
    // The tag goes before each line, so "late" and "frame" give "late:frame" and several probes
    // can share one log.
    explicit Probe(std::string tag = "p") : tag_(std::move(tag)) {}
    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnFirstActivated() override { Note("first"); }
    void OnFrame(float) override { Note("frame"); }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }

private:
    void Note(const char* what) {
        // The fixture's destructor clears journal before its members are destroyed, so a hook that
        // runs while the engine goes down finds null here and writes nothing.
        if (journal) journal->push_back(tag_ + ":" + what);
    }
    std::string tag_;
};

class LifecycleTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so log exists before journal points at it.
    LifecycleTest() { journal = &log; }
    ~LifecycleTest() override { journal = nullptr; }
    // Leaves log empty, so the next Take shows only what happened since this one.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    // Order matters: scene is initialised from engine, and log, declared first, is destroyed last.
    std::vector<std::string> log;
    Engine engine;
    Scene& scene = engine.GetScene();
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, AddedComponentComesAliveAtOnceAndStartsBeforeItsFirstFrame) {
    scene.CreateObject("a").AddComponent<Probe>();
    // No Step has run yet: both lines come from within AddComponent.
    EXPECT_EQ(Take(), (Lines{"p:created", "p:enabled"}));
    engine.Step(1 / 60.0f);
    EXPECT_EQ(Take(), (Lines{"p:first", "p:frame"}));
}

TEST_F(LifecycleTest, BuildDefersCreationStepsUntilTheWholeHierarchyExists) {
    scene.Build([&] {
        SceneObject& root = scene.CreateObject("root");
        root.AddComponent<Probe>("root");
        scene.CreateObject("child", &root.GetTransform()).AddComponent<Probe>("child");
        // Both components exist by now, yet no hook has run; they wait for the callback to end.
        EXPECT_TRUE(log.empty());
    });
    // Each object is created and enabled before the next one is created, the parent first.
    EXPECT_EQ(Take(), (Lines{"root:created", "root:enabled", "child:created", "child:enabled"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedAtItsFirstActivation) {
    SceneObject& object = scene.CreateObject("a");
    // Must come before AddComponent, which on an active object would run the creation hooks at
    // once.
    object.SetActive(false);
    object.AddComponent<Probe>();
    EXPECT_TRUE(Take().empty());
    object.SetActive(true);
    EXPECT_EQ(Take(), (Lines{"p:created", "p:enabled"}));
    object.SetActive(false);
    EXPECT_EQ(Take(), (Lines{"p:disabled"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectForHandlesAtOnceAndForMemoryAtTheEndOfTheFrame) {
    SceneObject& parent = scene.CreateObject("parent");
    Probe& child = scene.CreateObject("child", &parent.GetTransform()).AddComponent<Probe>();
    Ref<Probe> handle = child;
    // Drops the created and enabled lines, so the checks below see only what the destruction
    // causes.
    Take();
    scene.Destroy(parent);
    // Only the parent was destroyed, but the handle to a component on its child must already read
    // as null.
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(scene.FindObject("child"), nullptr);
    EXPECT_TRUE(Take().empty());
    engine.Step(1 / 60.0f);
    // The component was destroyed before its first frame could run.
    EXPECT_EQ(Take(), (Lines{"p:disabled", "p:destroyed"}));
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

// Between the request and the end of the frame, an object put under a destroyed one (or
// under its child) goes with it, and so does what hangs below that object.
TEST_F(LifecycleTest, WhatIsPutUnderADestroyedObjectBeforeTheFrameEndsGoesWithIt) {
    // The cases differ only in how the late object gets below the doomed one. The lambdas capture
    // nothing, so they convert to plain function pointers, and what they need comes in as
    // arguments.
    struct Case {
        const char* name;
        void (*putUnder)(Scene&, SceneObject& late, Transform& doomed, Transform& doomedChild);
    };
    const Case cases[] = {
        {"moved under it", [](Scene&, SceneObject& late, Transform& doomed, Transform&) {
             late.GetTransform().SetParent(&doomed);
         }},
        {"moved under its child", [](Scene&, SceneObject& late, Transform&, Transform& doomedChild) {
             late.GetTransform().SetParent(&doomedChild);
         }},
        {"moved under an object made under it", [](Scene& s, SceneObject& late, Transform& doomed, Transform&) {
             late.GetTransform().SetParent(&s.CreateObject("made", &doomed).GetTransform());
         }},
    };
    for (const Case& c : cases) {
        // Stands outside the doomed branch: it must survive, and its empty child list shows that
        // the doomed object was unlinked from its parent.
        SceneObject& keeper = scene.CreateObject("keeper");
        SceneObject& doomed = scene.CreateObject("doomed", &keeper.GetTransform());
        SceneObject& doomedChild = scene.CreateObject("doomed child", &doomed.GetTransform());
        SceneObject& late = scene.CreateObject("late");
        late.AddComponent<Probe>("late");
        scene.CreateObject("below late", &late.GetTransform()).AddComponent<Probe>("below late");
        // Gets the first activation over with, so that the frame under test logs only "frame"
        // lines before the teardown.
        engine.Step(1 / 60.0f);
        Take();

        scene.Destroy(doomed);
        c.putUnder(scene, late, doomed.GetTransform(), doomedChild.GetTransform());
        engine.Step(1 / 60.0f);
        // Alive for this frame still: the request came before they were under it.
        EXPECT_EQ(Take(), (Lines{"late:frame", "below late:frame", "late:disabled", "late:destroyed",
                                 "below late:disabled", "below late:destroyed"}))
            << c.name;
        // Only the keeper may be left. A failure ends the test here, as leftovers would upset the
        // counts of the next case.
        ASSERT_EQ(scene.ObjectCount(), 1u) << c.name;
        EXPECT_TRUE(keeper.GetTransform().Children().empty()) << c.name;
        // Empties the scene for the next case.
        scene.Destroy(keeper);
        engine.Step(1 / 60.0f);
    }
}

// The scene closes up the places of destroyed objects only now and then: each object must
// keep its own place through that, and the rest their creation order.
TEST_F(LifecycleTest, ObjectsDestroyedInWavesLeaveTheOthersInCreationOrder) {
    std::vector<SceneObject*> objects;
    const auto make = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // The name is the size before the push, so it equals the object's index in the vector.
            // Pointers to destroyed objects stay in the vector and must not be used again.
            objects.push_back(&scene.CreateObject(std::to_string(objects.size())));
            objects.back()->AddComponent<Probe>();
        }
    };
    const auto left = [&] {
        std::vector<std::string> names;
        for (Probe* probe : scene.FindObjectsOfType<Probe>()) names.push_back(probe->GetSceneObject().Name());
        return names;
    };
    make(10);
    // The first wave takes 0 to 5 of ten and leaves 6 to 9. Then 10 to 15 are made and 9 is
    // destroyed, which leaves 6, 7, 8 and 10 to 15: nine objects.
    for (int i = 0; i < 6; ++i) scene.Destroy(*objects[static_cast<size_t>(i)]);
    engine.Step(1 / 60.0f);
    make(6);
    scene.Destroy(*objects[9]);
    engine.Step(1 / 60.0f);
    EXPECT_EQ(left(), (std::vector<std::string>{"6", "7", "8", "10", "11", "12", "13", "14", "15"}));
    EXPECT_EQ(scene.ObjectCount(), 9u);
    EXPECT_NE(scene.FindObject("15"), nullptr);
}

TEST_F(LifecycleTest, ComponentAddedDuringAFrameTicksFromTheNextFrame) {
    struct Spawner : Component {
        void OnFrame(float) override {
            // The flag limits this to one probe, or the second Step would log another creation.
            if (!spawned) GetSceneObject().AddComponent<Probe>("late");
            spawned = true;
        }
        bool spawned = false;
    };
    scene.CreateObject("a").AddComponent<Spawner>();
    engine.Step(1 / 60.0f);
    // The new probe is created and enabled inside the running frame but gets no "first" or "frame"
    // line from it.
    EXPECT_EQ(Take(), (Lines{"late:created", "late:enabled"}));
    engine.Step(1 / 60.0f);
    EXPECT_EQ(Take(), (Lines{"late:first", "late:frame"}));
}

// An engine component's system membership wraps its OnEnabled/OnDisabled on every path.
class Member : public Probe {
    // Writes through journal unchecked, unlike Note, so a Member has to be gone before the fixture
    // clears journal. Each case below destroys its object.
    void JoinSystems() override { journal->push_back("p:join"); }
    void LeaveSystems() override { journal->push_back("p:leave"); }
};

TEST_F(LifecycleTest, SystemMembershipIsJoinedBeforeOnEnabledAndLeftAfterOnDisabled) {
    struct Case {
        const char* name;
        void (*leave)(Scene&, SceneObject&);
        void (*rejoin)(Scene&, SceneObject&);  // none: it cannot come back
    };
    const Case cases[] = {
        {"disabled", [](Scene&, SceneObject& o) { o.GetComponent<Member>()->SetEnabled(false); },
         [](Scene&, SceneObject& o) { o.GetComponent<Member>()->SetEnabled(true); }},
        {"deactivated", [](Scene&, SceneObject& o) { o.SetActive(false); },
         [](Scene&, SceneObject& o) { o.SetActive(true); }},
        {"destroyed", [](Scene& s, SceneObject& o) {
             // Destroy alone only makes the request; the flush carries it out without a Step, so
             // no frame lines mix in.
             s.Destroy(o);
             s.FlushDestroyed();
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SceneObject& object = scene.CreateObject("a");
        object.AddComponent<Member>();
        EXPECT_EQ(Take(), (Lines{"p:created", "p:join", "p:enabled"})) << c.name;
        c.leave(scene, object);
        const Lines left = c.rejoin ? Lines{"p:disabled", "p:leave"} : Lines{"p:disabled", "p:leave", "p:destroyed"};
        EXPECT_EQ(Take(), left) << c.name;
        // The object is already destroyed in this case, so the reference must not be used below.
        if (!c.rejoin) continue;
        c.rejoin(scene, object);
        EXPECT_EQ(Take(), (Lines{"p:join", "p:enabled"})) << c.name;
        // Clears up and drops the teardown lines, so the next case starts with its own "created".
        scene.Destroy(object);
        scene.FlushDestroyed();
        Take();
    }
}

TEST(FixedTickTest, SixtyFramesOfOneSixtiethRunFiftyFixedTicks) {
    struct Counter : Component {
        void OnFixedTick(float dt) override { ++ticks; }
        int ticks = 0;
    };
    Engine engine;
    Counter& counter = engine.GetScene().CreateObject("a").AddComponent<Counter>();
    // Sixty frames make one second, so fifty ticks mean 0.02 s per tick. A tick is longer than a
    // frame, and at least ten of the frames run none.
    for (int i = 0; i < 60; ++i) engine.Step(1 / 60.0f);
    EXPECT_EQ(counter.ticks, 50);
}

TEST(FixedTickTest, ALongFrameRunsAtMostTheCappedNumberOfTicks) {
    struct Counter : Component {
        void OnFixedTick(float) override { ++ticks; }
        int ticks = 0;
    };
    Engine engine;
    Counter& counter = engine.GetScene().CreateObject("a").AddComponent<Counter>();
    // Ten seconds would be 500 ticks of 0.02 s, but the cap cuts them short.
    engine.Step(10.0f);
    EXPECT_EQ(counter.ticks, engine.maxFixedTicksPerFrame);
    // One tick's worth of time gives just one more tick: the time beyond the cap was dropped, not
    // kept as a backlog for later frames.
    engine.Step(0.02f);
    EXPECT_EQ(counter.ticks, engine.maxFixedTicksPerFrame + 1);
}

struct Marker : Component {
    int value = 7;
};

TEST(TemplateTest, PrototypeIsReadableButDormantAndInstancesAreLive) {
    Engine engine;
    // The factory finds the scene through Engine::Current(), so the engine above has to exist
    // first. It must put the object under the parent it is given.
    Template<Marker> marker("Marker", [](Transform* parent) -> Marker& {
        SceneObject& object = Engine::Current().GetScene().CreateObject("Marker", parent);
        return object.AddComponent<Marker>();
    });
    EXPECT_EQ(marker->value, 7);
    EXPECT_FALSE(marker->GetSceneObject().ActiveInHierarchy());
    // The prototype already exists, since its value was read above, but a lookup by type must pass
    // over it. After Instantiate the same lookup finds the live copy.
    EXPECT_EQ(engine.GetScene().FindObjectOfType<Marker>(), nullptr);
    Marker& live = marker.Instantiate();
    EXPECT_EQ(engine.GetScene().FindObjectOfType<Marker>(), &live);
}

}  // namespace
}  // namespace engine
