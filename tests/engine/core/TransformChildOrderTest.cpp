// The order of a transform's children: placing some first, in one pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {
namespace {

class TransformChildOrderTest : public ::testing::Test {
protected:
    // The members declared below are initialised before this body runs, so scene and parent are
    // ready. The list children keeps the order of creation whatever happens later, while Order()
    // reads the order the parent holds now.
    TransformChildOrderTest() {
        for (const char* name : {"a", "b", "c", "d", "e"})
            children.push_back(&scene.CreateObject(name, &parent.GetTransform()).GetTransform());
    }
    std::string Order() const {
        std::string out;
        for (const Transform* child : parent.GetTransform().Children()) out += child->GetSceneObject().Name();
        return out;
    }

    Engine engine;
    Scene& scene = engine.GetScene();
    SceneObject& parent = scene.CreateObject("parent");
    std::vector<Transform*> children;  // a to e
};

TEST_F(TransformChildOrderTest, PlacedChildrenLeadInTheirOrderAndTheRestKeepTheirs) {
    // Indexes 3, 0 and 4 are d, a and e, which lead in that order; b and c follow as they stood.
    // An empty list then changes nothing.
    const std::vector<Transform*> leading{children[3], children[0], children[4]};
    parent.GetTransform().PlaceChildrenFirst(leading);
    EXPECT_EQ(Order(), "daebc");
    parent.GetTransform().PlaceChildrenFirst({});
    EXPECT_EQ(Order(), "daebc");
}

TEST_F(TransformChildOrderTest, OnlyChildrenWhosePlaceChangedAreStamped) {
    std::vector<std::uint64_t> before;
    for (const Transform* child : children) before.push_back(child->ChangeStamp());
    const std::vector<Transform*> leading{children[0], children[2]};
    parent.GetTransform().PlaceChildrenFirst(leading);  // a c b d e: only b and c moved
    // Being named is not what counts: a is named but stays at index 0, while b is not named and is
    // pushed from 1 to 2.
    const bool moved[] = {false, true, true, false, false};
    for (std::size_t i = 0; i < children.size(); ++i)
        EXPECT_EQ(children[i]->ChangeStamp() > before[i], moved[i]) << children[i]->GetSceneObject().Name();
}

}  // namespace
}  // namespace engine
