// Scene singletons: registration in the creation step, duplicates, destroyed instances,
// and the plain lazily created singleton.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "shell/SingletonBehaviour.h"
#include "shell/SingletonObject.h"

namespace Ostrel::singleton_test {

// Drives scene singletons through their life: a component registers in its creation step, a
// duplicate is destroyed without its object, and a destroyed instance gives way to a successor.
// Manager counts how often its derived creation step runs, and Counter counts constructions of the
// lazily created kind. The fixture's tests share one engine, its scene and a list of captured info
// lines, since a failed Instance read is reported at info level. The last two tests build their
// own engines to show that neither kind of singleton outlives the engine it was made under.
class Manager : public SingletonBehaviour<Manager> {
public:
    void OnCreated() override {
        SingletonBehaviour::OnCreated();
        ++createdSteps;  // the derived part still runs for a duplicate
    }
    int createdSteps = 0;
};

class Other : public engine::Component {};

// The count is static and so spans engines and tests; a test compares it with the value it read at
// its start.
struct Counter : SingletonObject<Counter> {
    Counter() { ++constructed; }
    static inline int constructed = 0;
};

// Member order matters: the sink writes into infos and so comes after it, and the scene reference
// is taken from the engine declared just before it. Destruction runs in reverse, so the sink still
// catches what the engine logs while it shuts down.
class SingletonBehaviourTest : public ::testing::Test {
protected:
    std::vector<std::string> infos;
    engine::ScopedLogSink sink{[this](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Info) infos.emplace_back(text);
    }};
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
};

TEST_F(SingletonBehaviourTest, CreationStepRegistersTheFirstComponent) {
    Manager& first = scene.CreateObject("a").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &first);
    EXPECT_TRUE(infos.empty());
}

TEST_F(SingletonBehaviourTest, DuplicateIsDestroyedButItsObjectAndSiblingsStay) {
    Manager& first = scene.CreateObject("a").AddComponent<Manager>();
    engine::SceneObject& second = scene.CreateObject("b");
    Other& sibling = second.AddComponent<Other>();
    // Held through a Ref and not a plain reference, because the handle turns false as soon as the
    // component is destroyed.
    engine::Ref<Manager> duplicate = second.AddComponent<Manager>();

    EXPECT_FALSE(duplicate);
    EXPECT_EQ(Manager::Instance(), &first);
    // The checks below come after a full frame, so a destruction put off to the end of the frame
    // would show up in them.
    engine.Step(1 / 60.0f);
    EXPECT_TRUE(second.IsAlive());
    EXPECT_TRUE(sibling.IsAlive());
    EXPECT_EQ(second.GetComponent<Manager>(), nullptr);
}

TEST_F(SingletonBehaviourTest, DuplicateStillRunsTheRestOfItsCreationStep) {
    scene.CreateObject("a").AddComponent<Manager>();
    Manager& duplicate = scene.CreateObject("b").AddComponent<Manager>();
    EXPECT_EQ(duplicate.createdSteps, 1);  // memory lives until the end of the frame
}

TEST_F(SingletonBehaviourTest, InstanceReadBeforeTheCreationStepIsKept) {
    Manager* found = nullptr;
    Manager* built = nullptr;
    scene.Build([&] {
        built = &scene.CreateObject("a").AddComponent<Manager>();
        // Inside Build the creation step has not run yet, so this read finds the component before
        // it has registered itself. The later creation step must then recognise the same component
        // and not destroy it as a duplicate.
        found = Manager::Instance();
    });
    EXPECT_EQ(found, built);
    EXPECT_TRUE(built->IsAlive());
    EXPECT_EQ(Manager::Instance(), built);
}

TEST_F(SingletonBehaviourTest, DestroyedInstanceIsReplacedByAnotherActiveOne) {
    Manager& first = scene.CreateObject("a").AddComponent<Manager>();
    engine::SceneObject& holder = scene.CreateObject("b");
    holder.SetActive(false);
    Manager& second = holder.AddComponent<Manager>();  // creation step waits for activation

    // The order is the point: first is destroyed before the holder is activated, so second runs
    // its creation step with no living rival and is kept.
    scene.Destroy(first);
    holder.SetActive(true);
    EXPECT_TRUE(second.IsAlive());
    EXPECT_EQ(Manager::Instance(), &second);
}

// A kept handle gives what the registry would: none before there is one, the registered
// one while it lives, and its successor once it is destroyed.
TEST_F(SingletonBehaviourTest, ReadsThroughAKeptHandleFollowTheRegistration) {
    struct Read {
        const char* name;
        Manager* (*read)(engine::Ref<Manager>&);
    };
    const Read reads[] = {
        {"Instance", [](engine::Ref<Manager>& kept) { return Manager::Instance(kept); }},
        {"InstanceIfAny", [](engine::Ref<Manager>& kept) { return Manager::InstanceIfAny(kept); }},
    };
    for (const Read& r : reads) {
        engine::Ref<Manager> kept;
        // An empty handle with nothing registered reads as null.
        EXPECT_EQ(r.read(kept), nullptr) << r.name;
        Manager& first = scene.CreateObject("first").AddComponent<Manager>();
        EXPECT_EQ(r.read(kept), &first) << r.name;
        // This read starts from a handle that already points at first, unlike the one before,
        // which had to fill it.
        EXPECT_EQ(r.read(kept), &first) << r.name;

        scene.Destroy(first.GetSceneObject());
        Manager& second = scene.CreateObject("second").AddComponent<Manager>();
        // The handle still refers to the destroyed first here, so the read has to notice that and
        // move on to second.
        EXPECT_EQ(r.read(kept), &second) << r.name;
        EXPECT_EQ(Manager::InstanceIfAny(), &second) << r.name;
        scene.Destroy(second.GetSceneObject());
        // Finishes the frame with no Manager left, so that the next reader also starts from an
        // empty registry.
        engine.Step(1 / 60.0f);
    }
}

TEST_F(SingletonBehaviourTest, MissingInstanceLogsEveryReadAndGivesNone) {
    Manager& only = scene.CreateObject("a").AddComponent<Manager>();
    scene.Destroy(only);
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(Manager::Instance(), nullptr);
    const std::string line = "Ostrel::singleton_test::Manager をアタッチしているSceneObjectはありません";
    // Two reads give two equal lines: the message is not held back after its first appearance.
    EXPECT_EQ(infos, (std::vector<std::string>{line, line}));
}

TEST_F(SingletonBehaviourTest, InactiveComponentIsNotFound) {
    engine::SceneObject& holder = scene.CreateObject("a");
    // The object is made inactive before the component is added, so the creation step does not run
    // and nothing registers.
    holder.SetActive(false);
    holder.AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(infos.size(), 1u);
}

TEST(SingletonObjectTest, CreatesOneInstancePerEngineOnFirstRead) {
    // Earlier tests may have raised the static count, so only differences from this value are
    // checked.
    const int before = Counter::constructed;
    {
        engine::Engine first;
        Counter& a = Counter::Instance();
        EXPECT_EQ(&a, &Counter::Instance());
        EXPECT_EQ(Counter::constructed, before + 1);
    }
    engine::Engine second;
    Counter::Instance();
    EXPECT_EQ(Counter::constructed, before + 2) << "the next engine makes its own";
}

TEST(SingletonBehaviourRunTest, ARegistrationEndsWithItsEngine) {
    {
        engine::Engine first;
        first.GetScene().CreateObject("a").AddComponent<Manager>();
        ASSERT_NE(Manager::InstanceIfAny(), nullptr);
    }
    engine::Engine second;
    // The first engine ended without its Manager being destroyed by hand, yet the registration
    // must not carry over.
    EXPECT_EQ(Manager::InstanceIfAny(), nullptr);
    Manager& fresh = second.GetScene().CreateObject("b").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &fresh);
}

}  // namespace Ostrel::singleton_test
