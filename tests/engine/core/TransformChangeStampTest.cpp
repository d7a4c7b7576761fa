// Change stamps: a cache built from a placement must see every change up its chain.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <utility>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// One way to alter a transform. The name becomes the end of the test's name, so it must be unique
// and made of letters, digits or underscores.
struct Change {
    std::string name;
    std::function<void(Transform& moved)> apply;
};

// The world matrix from the local values up the chain, computed afresh.
Mat4 Composed(const Transform& t) {
    // The rightmost factor acts first: a point is scaled, then rotated, then moved. The parent's
    // matrix goes on the left, so the recursion ends at the transform that has no parent.
    const Mat4 local = glm::translate(Mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
                       glm::scale(Mat4(1.0f), t.LocalScale());
    return t.Parent() ? Composed(*t.Parent()) * local : local;
}

// The chain is root, middle, leaf, with other standing apart from it. Members are initialised in
// the order they are declared, so engine must stay first and each parent must come before its
// child.
class TransformChangeStampTest : public ::testing::TestWithParam<Change> {
protected:
    Engine engine;
    Scene& scene = engine.GetScene();
    SceneObject& root = scene.CreateObject("root");
    SceneObject& middle = scene.CreateObject("middle", &root.GetTransform());
    SceneObject& leaf = scene.CreateObject("leaf", &middle.GetTransform());
    SceneObject& other = scene.CreateObject("other");
};

TEST_P(TransformChangeStampTest, AChangeUpTheChainRaisesTheLeafsWorldStamp) {
    const std::uint64_t built = leaf.GetTransform().WorldChangeStamp();
    const std::uint64_t otherBuilt = other.GetTransform().WorldChangeStamp();
    GetParam().apply(middle.GetTransform());
    EXPECT_GT(leaf.GetTransform().WorldChangeStamp(), built);
    // This compares middle's stamp with one read from leaf, which only works when the stamps of
    // all transforms come from one rising sequence. A counter kept per transform would break it.
    EXPECT_GT(middle.GetTransform().ChangeStamp(), built);
    // With no parent above it, root's world stamp is simply its own stamp, and a change below it
    // must not show there.
    EXPECT_EQ(root.GetTransform().WorldChangeStamp(), root.GetTransform().ChangeStamp());
    EXPECT_EQ(other.GetTransform().WorldChangeStamp(), otherBuilt) << "an unrelated transform moved";
}

TEST_P(TransformChangeStampTest, TheLeafsKeptWorldValuesFollowAChangeUpTheChain) {
    // The offsets make stale values visible: with leaf away from middle's origin, turning or
    // scaling middle also moves leaf. The three reads that follow fill the kept values before the
    // change; without them everything would be computed fresh afterwards and the test would prove
    // nothing.
    root.GetTransform().SetLocalPosition({0, 0, 4});
    leaf.GetTransform().SetLocalPosition({1, 2, 3});
    (void)leaf.GetTransform().LocalToWorld();
    (void)leaf.GetTransform().WorldToLocal();
    (void)leaf.GetTransform().Rotation();
    GetParam().apply(middle.GetTransform());
    // The comparison is exact, with no tolerance, so Transform has to multiply in the same order
    // as Composed does. A reordering that is equal on paper may round differently and fail here.
    EXPECT_EQ(leaf.GetTransform().LocalToWorld(), Composed(leaf.GetTransform()));
    EXPECT_EQ(leaf.GetTransform().WorldToLocal(), glm::inverse(Composed(leaf.GetTransform())));
    const Transform* up = leaf.GetTransform().Parent();
    // In the Reparent case middle has no parent any more, so its local rotation alone is what
    // stands above leaf.
    const Quat aboveLeaf = up->Parent() ? up->Parent()->LocalRotation() * up->LocalRotation() : up->LocalRotation();
    EXPECT_EQ(leaf.GetTransform().Rotation(), aboveLeaf * leaf.GetTransform().LocalRotation());
    const Transform& moved = *leaf.GetTransform().Parent();
    // The w of 1 lets the translation of the parent's matrix apply; with 0 only its rotation and
    // scale would.
    EXPECT_EQ(leaf.GetTransform().Position(), Vec3(Composed(moved) * Vec4(leaf.GetTransform().LocalPosition(), 1)));
}

// Each entry is applied to middle and runs through both tests above. A new method that changes a
// transform's placement needs an entry here to be covered by them.
const Change everyChange[] = {
    {"LocalPosition", [](Transform& moved) { moved.SetLocalPosition({1, 0, 0}); }},
    {"LocalRotation", [](Transform& moved) { moved.SetLocalEulerAngles({0, 90, 0}); }},
    {"LocalQuat", [](Transform& moved) { moved.SetLocalRotation(math::FromEuler({0, 0, 30})); }},
    {"LocalScale", [](Transform& moved) { moved.SetLocalScale({2, 2, 2}); }},
    {"WorldPosition", [](Transform& moved) { moved.SetPosition({0, 3, 0}); }},
    {"WorldRotation", [](Transform& moved) { moved.SetEulerAngles({10, 0, 0}); }},
    {"Rotate", [](Transform& moved) { moved.Rotate({0, 5, 0}); }},
    {"LookAt", [](Transform& moved) { moved.LookAt({5, 0, 5}); }},
    {"Reparent", [](Transform& moved) { moved.SetParent(nullptr); }},
};

INSTANTIATE_TEST_SUITE_P(EveryChange, TransformChangeStampTest, ::testing::ValuesIn(everyChange),
                         [](const ::testing::TestParamInfo<Change>& change) { return change.param.name; });

TEST(TransformChangeStamp, ReorderingSiblingsStampsTheMovedChild) {
    Engine engine;
    Scene& scene = engine.GetScene();
    SceneObject& parent = scene.CreateObject("parent");
    scene.CreateObject("a", &parent.GetTransform());
    SceneObject& b = scene.CreateObject("b", &parent.GetTransform());
    const std::uint64_t built = b.GetTransform().ChangeStamp();
    // b goes from index 1 to 0. Its placement stays the same, yet its own stamp must rise, since a
    // cache may depend on the order of children.
    b.GetTransform().SetSiblingIndex(0);
    EXPECT_GT(b.GetTransform().ChangeStamp(), built);
}

// A cache of many placements skips them while nothing it watches changed.
TEST(TransformChangeStamp, OnlyAChangeToAWatchedChainRaisesTheLatestWatchedChange) {
    Engine engine;
    Scene& scene = engine.GetScene();
    SceneObject& piece = scene.CreateObject("piece");
    SceneObject& wall = scene.CreateObject("wall", &piece.GetTransform());
    SceneObject& carrier = scene.CreateObject("carrier");
    SceneObject& bystander = scene.CreateObject("bystander");
    // Only wall is watched, but its parents count as well, because moving one of them moves wall.
    // The chain is followed as it stands at the time of the change, not as it stood when the watch
    // began.
    wall.GetTransform().Watch();

    std::uint64_t seen = Transform::LatestWatchedChange();
    // Stores the newest stamp in seen and tells whether it is higher than the one stored before.
    // Each call therefore covers only the changes made since the previous call, and a second call
    // with nothing in between gives false.
    auto rose = [&] {
        const std::uint64_t now = Transform::LatestWatchedChange();
        return std::exchange(seen, now) < now;
    };
    bystander.GetTransform().SetPosition({1, 0, 0});
    // The same kind of move of carrier must go unnoticed here and be noticed further down, once
    // piece hangs from it.
    carrier.GetTransform().SetPosition({1, 0, 0});
    EXPECT_FALSE(rose()) << "an unwatched transform";
    wall.GetTransform().SetLocalPosition({0, 1, 0});
    EXPECT_TRUE(rose()) << "the watched one";
    piece.GetTransform().SetLocalScale({2, 2, 2});
    EXPECT_TRUE(rose()) << "its parent";
    piece.GetTransform().SetParent(&carrier.GetTransform());
    EXPECT_TRUE(rose()) << "its parent reparented";
    carrier.GetTransform().SetPosition({0, 0, 5});
    EXPECT_TRUE(rose()) << "the new grandparent";
    // The last change was to carrier, now at the top of wall's chain, so the latest watched change
    // and wall's world stamp are the same number.
    EXPECT_EQ(seen, wall.GetTransform().WorldChangeStamp());
}

// A cache of a subtree skips every part whose subtree stamp has not risen: each change
// below a transform that keeps it must raise it, and only a change of the tree's shape
// the structure stamp.
struct SubtreeChange {
    // structural is true where the change adds, removes or reorders children, and decides whether
    // the structure stamp must rise or must stay. The engine is passed along because some changes
    // create or destroy objects or need a frame to pass.
    std::string name;
    bool structural;
    std::function<void(Engine& engine, Transform& middle, Transform& leaf)> apply;
};

class TransformSubtreeStampTest : public ::testing::TestWithParam<SubtreeChange> {
protected:
    Engine engine;
    Scene& scene = engine.GetScene();
    SceneObject& root = scene.CreateObject("root");
    SceneObject& middle = scene.CreateObject("middle", &root.GetTransform());
    SceneObject& leaf = scene.CreateObject("leaf", &middle.GetTransform());
    // Beside the kept chain: it keeps no stamp of its own.
    SceneObject& sibling = scene.CreateObject("sibling", &middle.GetTransform());
};

TEST_P(TransformSubtreeStampTest, AChangeBelowRaisesTheStampsAboveIt) {
    // Only leaf is asked to keep a stamp, yet the test reads those of middle and root: keeping one
    // obliges every transform above to keep one too. The call comes before the first readings, so
    // that they are of kept stamps.
    leaf.GetTransform().KeepSubtreeStamp();
    const Transform& top = root.GetTransform();
    const std::uint64_t changed = top.SubtreeChangeStamp();
    const std::uint64_t restructured = top.SubtreeStructureStamp();
    // Creating and moving an object outside the tree shows that the stamps belong to the subtree
    // and are not one number for the whole scene.
    SceneObject& unrelated = scene.CreateObject("unrelated");
    unrelated.GetTransform().SetPosition({1, 2, 3});
    EXPECT_EQ(top.SubtreeChangeStamp(), changed) << "a change elsewhere";
    GetParam().apply(engine, middle.GetTransform(), leaf.GetTransform());
    EXPECT_GT(top.SubtreeChangeStamp(), changed);
    EXPECT_GT(middle.GetTransform().SubtreeChangeStamp(), changed);
    // Comparing the two truth values checks both directions: a structural change must raise the
    // stamp, and a plain move must leave it alone.
    EXPECT_EQ(top.SubtreeStructureStamp() > restructured, GetParam().structural);
    // A change of shape is also a change, so the structure stamp can never be ahead of the change
    // stamp. A cache may then test the change stamp alone to skip a subtree.
    EXPECT_LE(top.SubtreeStructureStamp(), top.SubtreeChangeStamp());
}

const SubtreeChange everySubtreeChange[] = {
    {"LeafMoved", false, [](Engine&, Transform&, Transform& leaf) { leaf.SetLocalPosition({0, 1, 0}); }},
    {"LeafLaidOutAgain", false, [](Engine&, Transform&, Transform& leaf) { leaf.MarkSubtreeChanged(); }},
    {"ComponentDestroyed", false,
     [](Engine& engine, Transform&, Transform& leaf) {
         // A component belongs to an object, not to the tree of transforms, so losing one counts
         // as a change but not as a structural one.
         engine.GetScene().Destroy(leaf.GetSceneObject().AddComponent<Component>());
     }},
    {"ChildCreated", true,
     [](Engine& engine, Transform&, Transform& leaf) { engine.GetScene().CreateObject("new", &leaf); }},
    {"ChildDestroyed", true,
     [](Engine& engine, Transform&, Transform& leaf) {
         SceneObject& child = engine.GetScene().CreateObject("child");
         child.GetTransform().SetParent(&leaf);
         engine.Step(1 / 60.0f);
         // Read after the child has joined, so that the rise checked below can come only from its
         // destruction. The outer test cannot tell the two apart, since parenting the child has
         // already raised the stamps above.
         const std::uint64_t before = leaf.SubtreeStructureStamp();
         engine.GetScene().Destroy(child);
         engine.Step(1 / 60.0f);
         EXPECT_GT(leaf.SubtreeStructureStamp(), before);
     }},
    {"ParentedInFromElsewhere", true,
     [](Engine& engine, Transform&, Transform& leaf) {
         engine.GetScene().CreateObject("stray").GetTransform().SetParent(&leaf);
     }},
    {"LeafParentedAway", true,
     [](Engine& engine, Transform&, Transform& leaf) {
         // The test still looks at middle and root, which leaf has left: the old parents have to
         // be told of the loss, not just the new one.
         leaf.SetParent(&engine.GetScene().CreateObject("elsewhere").GetTransform());
     }},
    {"SiblingMovedFirst", true, [](Engine&, Transform& middle, Transform&) { middle.Child(1).SetSiblingIndex(0); }},
    {"SiblingPlacedFirst", true,
     [](Engine&, Transform& middle, Transform&) {
         Transform* const first[] = {&middle.Child(1)};
         // Child 1 is sibling, so the order goes from leaf, sibling to sibling, leaf, the same
         // result as the entry before reaches through SetSiblingIndex.
         middle.PlaceChildrenFirst(first);
     }},
};

INSTANTIATE_TEST_SUITE_P(EverySubtreeChange, TransformSubtreeStampTest, ::testing::ValuesIn(everySubtreeChange),
                         [](const ::testing::TestParamInfo<SubtreeChange>& change) { return change.param.name; });

// A kept subtree parented under transforms that keep no stamp makes them keep one.
TEST(TransformSubtreeStamp, TheChainAKeptSubtreeIsParentedUnderKeepsItsStampFromThen) {
    Engine engine;
    Scene& scene = engine.GetScene();
    SceneObject& top = scene.CreateObject("top");
    SceneObject& node = scene.CreateObject("node", &top.GetTransform());
    SceneObject& carried = scene.CreateObject("carried");
    SceneObject& below = scene.CreateObject("below", &carried.GetTransform());
    below.GetTransform().KeepSubtreeStamp();
    carried.GetTransform().SetParent(&node.GetTransform());
    // Read after the join, so the rise checked at the end can come only from the scaling of below,
    // which has to pass through carried and node to reach top.
    const std::uint64_t joined = top.GetTransform().SubtreeChangeStamp();
    EXPECT_GE(joined, below.GetTransform().SubtreeChangeStamp());
    below.GetTransform().SetLocalScale({2, 2, 2});
    EXPECT_GT(top.GetTransform().SubtreeChangeStamp(), joined) << "a move two levels down the joined chain";
}

// A transform that starts keeping its stamp under a kept one lifts the chain to it: a
// cache that read the top's stamp must not find a newer one below.
TEST(TransformSubtreeStamp, AKeptChainReadsNoOlderThanATransformThatJoinsItFromBelow) {
    Engine engine;
    Scene& scene = engine.GetScene();
    SceneObject& top = scene.CreateObject("top");
    top.GetTransform().KeepSubtreeStamp();
    SceneObject& late = scene.CreateObject("late", &top.GetTransform());
    late.GetTransform().SetLocalPosition({1, 0, 0});
    // late was moved before it kept a stamp of its own. Whatever stamp it starts with, top must be
    // at least as new from this call on, or a cache that trusts top would skip late.
    late.GetTransform().KeepSubtreeStamp();
    EXPECT_GE(top.GetTransform().SubtreeChangeStamp(), late.GetTransform().SubtreeChangeStamp());
}

}  // namespace
}  // namespace engine
