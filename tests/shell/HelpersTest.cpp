// The stateless helpers over lists, components and transforms.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "shell/CollectionsUtil.h"
#include "shell/ComponentUtil.h"
#include "shell/EngineUtils.h"
#include "shell/InterfaceUtil.h"

namespace Ostrel {
namespace {

// Checks small static helpers, first on plain lists and then on a live scene. The list tests cover
// empty input, the shared random generator, untouched arguments and exceptions. The scene tests
// use a fixture that owns an engine, and cover adding and finding components, reparenting and
// deferred destruction.
TEST(CollectionsUtilTest, RandomOfAnEmptyListIsTheDefaultValue) {
    EXPECT_EQ(CollectionsUtil::Random(std::vector<int>{}), 0);
    EXPECT_EQ(CollectionsUtil::Random(std::vector<std::string>{}), "");
    EXPECT_EQ(CollectionsUtil::Random(std::vector<int*>{}), nullptr);
}

TEST(CollectionsUtilTest, RandomDrawsEveryElementFromTheSharedGenerator) {
    const std::vector<int> list = {10, 20, 30};
    // A fixed seed makes the 200 draws repeatable, so this cannot pass on one run and fail on the
    // next.
    engine::Random::InitState(42);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(CollectionsUtil::Random(list));
    EXPECT_EQ(seen, (std::set<int>{10, 20, 30}));

    // The same draw as Range(0, size) on the shared generator.
    engine::Random::InitState(7);
    // Range excludes its upper bound, so 0 to 3 gives a valid index into three elements. Reseeding
    // with 7 puts the generator back in the same state, so Random must consume the same single
    // draw to pick the same element.
    const int expectedIndex = engine::Random::Range(0, 3);
    engine::Random::InitState(7);
    EXPECT_EQ(CollectionsUtil::Random(list), list[expectedIndex]);
}

TEST(CollectionsUtilTest, ShuffleGivesANewListAndLeavesTheInputAlone) {
    // Empty input gives no result at all, not an empty vector; callers have to test the result
    // before using it.
    EXPECT_FALSE(CollectionsUtil::Shuffle(std::vector<int>{}));
    EXPECT_EQ(CollectionsUtil::Shuffle(std::vector<int>{5}), (std::vector<int>{5}));

    const std::vector<int> list = {1, 2, 3, 4, 5, 6, 7, 8};
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 20; ++i) {
        const auto shuffled = CollectionsUtil::Shuffle(list);
        ASSERT_TRUE(shuffled);
        // Confirms that no element is lost or doubled, whatever the order.
        EXPECT_TRUE(std::is_permutation(shuffled->begin(), shuffled->end(), list.begin(), list.end()));
        orders.insert(*shuffled);
    }
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // A single shuffle may by chance return the input order, so the test asks only for two
    // different orders among 20.
    EXPECT_GT(orders.size(), 1u);
}

TEST(CollectionsUtilTest, ForEachWalksInOrderAndPassesFailuresOn) {
    std::vector<std::string> seen;
    const std::map<std::string, std::string> headers = {{"client", "c"}, {"uid", "u"}};
    // std::map iterates in key order, so "client" comes before "uid".
    CollectionsUtil::ForEach(headers, [&](const auto& pair) { seen.push_back(pair.first + "=" + pair.second); });
    EXPECT_EQ(seen, (std::vector<std::string>{"client=c", "uid=u"}));

    int calls = 0;
    const std::vector<int> list = {1, 2, 3};
    EXPECT_THROW(CollectionsUtil::ForEach(list,
                                          [&](int value) {
                                              ++calls;
                                              if (value == 2) throw std::runtime_error("stop");
                                          }),
                 std::runtime_error);
    // The exception at 2 leaves the loop at once, so the element 3 is never visited.
    EXPECT_EQ(calls, 2);
}

struct Marker : engine::Component {};
struct Other : engine::Component {};
struct Listener {
    virtual ~Listener() = default;
};
// Listener is not itself a component, so a search for it has to recognise the interface on a
// component of another type.
struct ListeningComponent : engine::Component, Listener {};

class SceneHelpersTest : public ::testing::Test {
protected:
    engine::Engine engine;
    // Bound to the engine above, so it must stay declared after it.
    engine::Scene& scene = engine.GetScene();
};

TEST_F(SceneHelpersTest, ComponentUtilWorksOnTheComponentsObject) {
    engine::SceneObject& object = scene.CreateObject("a");
    Other& other = object.AddComponent<Other>();
    EXPECT_FALSE(ComponentUtil::HasComponent<Marker>(other));
    Marker& added = ComponentUtil::GetOrAddComponent<Marker>(other);
    // The second request returns the existing Marker, so the same address is expected.
    EXPECT_EQ(&ComponentUtil::GetOrAddComponent<Marker>(other), &added);
    EXPECT_TRUE(ComponentUtil::HasComponent<Marker>(other));
    // AddComponent does not look for an existing one and adds a second Marker, which the count of
    // 2 confirms.
    EXPECT_NE(&ComponentUtil::AddComponent<Marker>(other), &added);
    EXPECT_EQ(object.GetComponents<Marker>().size(), 2u);
}

TEST_F(SceneHelpersTest, FindObjectOfInterfacesListsActiveImplementersOnly) {
    ListeningComponent& first = scene.CreateObject("a").AddComponent<ListeningComponent>();
    scene.CreateObject("b").AddComponent<Other>();
    engine::SceneObject& hidden = scene.CreateObject("c");
    hidden.AddComponent<ListeningComponent>();
    // Two ways to be left out: here the whole object is inactive, while on "d" only the component
    // is disabled.
    hidden.SetActive(false);
    ListeningComponent& disabled = scene.CreateObject("d").AddComponent<ListeningComponent>();
    disabled.SetEnabled(false);
    ListeningComponent& last = scene.CreateObject("e").AddComponent<ListeningComponent>();

    const std::vector<Listener*> found = InterfaceUtil::FindObjectOfInterfaces<Listener>();
    // The addresses convert to Listener pointers, which is what the search returns, and the order
    // expected is that of creation.
    EXPECT_EQ(found, (std::vector<Listener*>{&first, &last}));
    EXPECT_TRUE(InterfaceUtil::FindObjectOfInterfaces<Marker>().empty());
}

TEST_F(SceneHelpersTest, SetParentWithResetIgnoresTheWorldPose) {
    engine::SceneObject& parent = scene.CreateObject("parent");
    parent.GetTransform().SetLocalPosition({5, 0, 0});
    parent.GetTransform().SetLocalScale(engine::Vec3(2.0f));
    engine::SceneObject& child = scene.CreateObject("child");
    child.GetTransform().SetLocalPosition({1, 2, 3});
    child.GetTransform().SetLocalEulerAngles({0, 90, 0});
    child.GetTransform().SetLocalScale(engine::Vec3(3.0f));

    // Keeping the world pose would give the child a local position of (-2, 1, 1.5), from (1 - 5) /
    // 2, 2 / 2 and 3 / 2. The reset drops that and puts the child exactly on its parent.
    EngineUtils::SetParentWithReset(child.GetTransform(), parent.GetTransform());
    EXPECT_EQ(child.GetTransform().Parent(), &parent.GetTransform());
    EXPECT_EQ(child.GetTransform().LocalPosition(), engine::Vec3(0.0f));
    EXPECT_EQ(child.GetTransform().LocalScale(), engine::Vec3(1.0f));
    const engine::Quat rotation = child.GetTransform().LocalRotation();
    // A quaternion and its negative are the same rotation, so the sign of w is ignored. No
    // rotation gives 1, while the earlier 90 degrees would give about 0.71.
    EXPECT_NEAR(std::abs(rotation.w), 1.0f, 1e-6f);
}

TEST_F(SceneHelpersTest, DestroyAllChildrenTakesTheirChildrenAndWaitsForTheEndOfTheFrame) {
    engine::SceneObject& root = scene.CreateObject("root");
    engine::SceneObject& a = scene.CreateObject("a", &root.GetTransform());
    engine::SceneObject& b = scene.CreateObject("b", &root.GetTransform());
    engine::SceneObject& grandchild = scene.CreateObject("g", &a.GetTransform());
    // Taken before the destruction, so they can report afterwards whether their objects still
    // count as alive.
    engine::Ref<engine::SceneObject> refs[] = {a, b, grandchild};

    EngineUtils::DestroyAllChildren(root.GetTransform());
    // The references turn false at once, the grandchild's too, even though the hierarchy still
    // lists the children until the frame ends.
    for (const auto& ref : refs) EXPECT_FALSE(ref);
    EXPECT_EQ(root.GetTransform().Children().size(), 2u);  // removed at the end of the frame
    engine.Step(1 / 60.0f);
    EXPECT_TRUE(root.GetTransform().Children().empty());
    // Only the descendants go; the object passed in stays.
    EXPECT_TRUE(root.IsAlive());
}

}  // namespace
}  // namespace Ostrel
