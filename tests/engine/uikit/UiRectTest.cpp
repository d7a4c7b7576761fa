// Anchored layout: offsets, stretching with the parent, pivots and corners.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/uikit/UiRect.h"

using namespace engine;

namespace {

// Lays out rectangles under a 1000 x 2000 parent and checks size, offsets, anchored position and
// world corners against each other. Values are read straight after each setter, with no frame
// stepped. The parent is built by a member initializer that uses the engine and Make, so the
// engine must stay declared above it.
class UiRectTest : public testing::Test {
protected:
    Engine engine;
    UiRect& Make(const char* name, UiRect* under = nullptr) {
        SceneObject& object =
            engine.GetScene().CreateObject(name, under ? &under->GetTransform() : nullptr);
        return object.AddComponent<UiRect>();
    }
    UiRect& parent = [this]() -> UiRect& {
        UiRect& rect = Make("parent");
        rect.SetSizeDelta({1000, 2000});
        return rect;
    }();
};

void ExpectVec(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(UiRectTest, CornerOffsetsOfAStretchedChildInsetIt) {
    UiRect& child = Make("child", &parent);
    child.Stretch();
    child.SetOffsetMin({100, 0});
    child.SetOffsetMax({-100, -180});

    // 1000 - 100 - 100 = 800 and 2000 - 0 - 180 = 1820. The parent's bottom left is (-500, -1000),
    // so the inset moves the child's to (-400, -1000).
    ExpectVec(child.Size(), {800, 1820});
    ExpectVec(child.OffsetMin(), {100, 0});
    ExpectVec(child.OffsetMax(), {-100, -180});
    const auto corners = child.WorldCorners();
    ExpectVec(Vec2(corners[0]), {-400, -1000});  // bottom left, parent pivot at its centre
    ExpectVec(Vec2(corners[2]), {400, 820});     // top right
}

TEST_F(UiRectTest, ChildrenKeepTheirAnchoredPlaceWhenTheParentResizes) {
    UiRect& stretched = Make("stretched", &parent);
    stretched.Stretch();
    UiRect& corner = Make("corner", &stretched);
    corner.SetAnchors({1, 1}, {1, 1});  // top right of the stretched child
    corner.SetSizeDelta({50, 50});
    corner.SetAnchoredPosition({-25, -25});

    // The anchor point moves to the new top right, (300, 200). The centre is 25 in from it on both
    // axes and half the size is 25, so the corner lands on (300, 200) again.
    parent.SetSizeDelta({600, 400});

    ExpectVec(stretched.Size(), {600, 400});
    ExpectVec(corner.AnchoredPosition(), {-25, -25});
    ExpectVec(Vec2(corner.WorldCorners()[2]), {300, 200});  // still in the top-right corner
}

TEST_F(UiRectTest, MovingTheTransformMovesTheAnchoredPosition) {
    UiRect& child = Make("child", &parent);
    child.SetAnchors({0, 0}, {0, 0});
    child.SetAnchoredPosition({100, 100});
    ExpectVec(Vec2(child.GetTransform().LocalPosition()), {-400, -900});

    child.GetTransform().SetLocalPosition({0, 0, 0});  // what a tween does

    // The anchor is the parent's bottom left, (-500, -1000) from its centre, so local position 0
    // is (500, 1000) from the anchor.
    ExpectVec(child.AnchoredPosition(), {500, 1000});
}

TEST_F(UiRectTest, PivotChangesKeepTheCornersAndScaleAboutThePivot) {
    UiRect& child = Make("child", &parent);
    child.SetSizeDelta({200, 100});
    const auto before = child.WorldCorners();
    // Moving the pivot alone would shift the rectangle, so its position has to be adjusted to keep
    // the corners still.
    child.SetPivot({0, 0});
    const auto after = child.WorldCorners();
    for (size_t i = 0; i < 4; ++i) ExpectVec(Vec2(after[i]), Vec2(before[i]));

    child.GetTransform().SetLocalScale({2, 2, 1});
    ExpectVec(Vec2(child.WorldCorners()[0]), Vec2(before[0]));  // the pivot stays put
    ExpectVec(Vec2(child.WorldCorners()[2]), Vec2(before[0]) + Vec2(400, 200));
}

TEST_F(UiRectTest, SetSizeGivesTheSizeWhateverTheAnchors) {
    UiRect& child = Make("child", &parent);
    child.SetAnchors({0, 0}, {0.5f, 1});
    child.SetSize({300, 300});
    ExpectVec(child.Size(), {300, 300});
    // The anchors span 500 x 2000 of the parent, and the size delta is what is left: 300 - 500 =
    // -200 and 300 - 2000 = -1700.
    ExpectVec(child.SizeDelta(), {-200, -1700});
}

}  // namespace
