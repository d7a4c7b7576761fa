// The UI's retained lists follow every change a screen rectangle depends on: after the
// change and one frame, what is drawn sits where it is laid out and takes the taps there.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/camera/Camera.h"
#include "engine/uikit/TextLabel.h"
#include "engine/uikit/UiGroup.h"
#include "support/UiTestScene.h"

using namespace engine;
using testing_support::UiTestScene;

namespace {

// A panel with no graphic of its own holding a button stretched over it, a badge on the
// button's corner, and another image beside them; all at rest after a first frame.
struct Screen {
    // Declared first because the objects below are created through it while the members are
    // initialized.
    UiTestScene scene;
    SceneObject& panel = scene.AddRect("panel", {300, 300}, {200, 200});
    SceneObject& button = StretchedImage("button", panel);
    // Covers 360 to 400 on both axes, inside the button's 200 to 400, so the button's centre stays
    // free for hit tests.
    SceneObject& badge = scene.AddImage("badge", {380, 380}, {40, 40}, &button);
    SceneObject& other = scene.AddImage("other", {800, 1500}, {100, 100});

    Screen() { scene.Step(); }

    SceneObject& StretchedImage(const char* name, SceneObject& parent) {
        SceneObject& object = scene.engine.GetScene().CreateObject(name, &parent.GetTransform());
        object.AddComponent<UiRect>().Stretch();
        object.AddComponent<Image>();
        return object;
    }
    // The topmost graphic that can be hit at this point, or null. It depends on raycast targets
    // and groups as well as on placement.
    Graphic* Hit(Vec2 point) { return scene.Ui().Raycast(point); }
    Graphic* ButtonImage() const { return button.GetComponent<Image>(); }
    Graphic* BadgeImage() const { return badge.GetComponent<Image>(); }
    // An image of this size laid out nowhere yet: on no canvas.
    SceneObject& OffCanvasImage(const char* name, Vec2 size) {
        SceneObject& object = scene.engine.GetScene().CreateObject(name);
        object.AddComponent<UiRect>().SetSizeDelta(size);
        object.AddComponent<Image>();
        return object;
    }
    // Compares addresses and never reads through the pointer, so it can also be asked about a
    // graphic already destroyed.
    bool Drawn(const Graphic* graphic) {
        const auto& order = scene.Ui().DrawOrder();
        return std::find(order.begin(), order.end(), graphic) != order.end();
    }
};

// Every drawn graphic's screen corners are those its rectangle gives when computed afresh.
void ExpectDrawnWhereLaidOut(UiSystem& ui) {
    for (const Graphic* graphic : ui.DrawOrder()) {
        // Checks the stored corners of what is in the draw list. A graphic missing from the list
        // goes unnoticed here, so the cases also look with Hit or Drawn.
        const auto fresh = graphic->Rect().ScreenCorners();
        for (size_t i = 0; i < fresh.size(); ++i) {
            EXPECT_NEAR(graphic->ScreenQuad()[i].x, fresh[i].x, 1e-3f) << graphic->GetSceneObject().Name() << " corner " << i;
            EXPECT_NEAR(graphic->ScreenQuad()[i].y, fresh[i].y, 1e-3f) << graphic->GetSceneObject().Name() << " corner " << i;
        }
    }
}

struct ChangeCase {
    const char* name;
    std::function<void(Screen&)> changeAndCheck;  // steps the frames it needs
};

class UiRefreshTest : public testing::TestWithParam<ChangeCase> {};

TEST_P(UiRefreshTest, WhatIsDrawnFollowsTheChange) {
    Screen screen;
    // Makes sure the screen was right before the change; otherwise a later failure would say
    // nothing about the change.
    ASSERT_EQ(screen.Hit({300, 300}), screen.ButtonImage());
    GetParam().changeAndCheck(screen);
    ExpectDrawnWhereLaidOut(screen.scene.Ui());
}

const ChangeCase ChangeCases[] = {
    {"MovedParent",
     [](Screen& s) {
         // The button's own transform is untouched. It has to follow its parent from x = 300 to
         // 700.
         s.panel.GetTransform().SetLocalPosition(s.panel.GetTransform().LocalPosition() + Vec3(400, 0, 0));
         s.scene.Step();
         EXPECT_EQ(s.Hit({700, 300}), s.ButtonImage());
         EXPECT_EQ(s.Hit({300, 300}), nullptr);
     }},
    {"MovedChild",
     [](Screen& s) {
         // Local to the panel's centre at (300, 300), so the button ends up at (300, 800).
         s.button.GetTransform().SetLocalPosition(Vec3(0, 500, 0));
         s.scene.Step();
         EXPECT_EQ(s.Hit({300, 800}), s.ButtonImage());
         EXPECT_EQ(s.Hit({300, 300}), nullptr);
     }},
    {"MovedGrandchild",
     [](Screen& s) {
         // From (380, 380) to (80, 680). The button is then uncovered at the old place and takes
         // the hit there.
         s.badge.GetTransform().SetLocalPosition(s.badge.GetTransform().LocalPosition() + Vec3(-300, 300, 0));
         s.scene.Step();
         EXPECT_EQ(s.Hit({80, 680}), s.BadgeImage());
         EXPECT_EQ(s.Hit({380, 380}), s.ButtonImage());
     }},
    {"ResizedGrandchild",
     [](Screen& s) {
         // The badge now covers 320 to 440. The point 430 was outside both the old badge and the
         // button, which ends at 400.
         s.badge.GetComponent<UiRect>()->SetSizeDelta({120, 120});
         s.scene.Step();
         EXPECT_EQ(s.Hit({430, 430}), s.BadgeImage());
     }},
    {"GrandchildReparentedOffTheCanvas",
     [](Screen& s) {
         // A plain object with no canvas above it: the badge must leave the draw list and give its
         // place back to the button.
         SceneObject& holder = s.scene.engine.GetScene().CreateObject("holder");
         s.scene.Step();
         s.badge.GetTransform().SetParent(&holder.GetTransform());
         s.scene.Step();
         EXPECT_EQ(s.Hit({380, 380}), s.ButtonImage());
         EXPECT_FALSE(s.Drawn(s.BadgeImage()));
     }},
    {"ImageParentedUnderAGrandchild",
     [](Screen& s) {
         SceneObject& outside = s.OffCanvasImage("outside", {100, 100});
         s.scene.Step();
         outside.GetTransform().SetParent(&s.badge.GetTransform(), false);
         // Counted from the badge's centre at (380, 380), which puts the image at (380, 680),
         // three levels below the panel.
         outside.GetComponent<UiRect>()->SetAnchoredPosition({0, 300});
         s.scene.Step();
         EXPECT_EQ(s.Hit({380, 680}), outside.GetComponent<Image>());
     }},
    {"CanvasCarriedByItsParent",
     [](Screen& s) {
         SceneObject& holder = s.scene.engine.GetScene().CreateObject("holder");
         s.scene.canvasObject->GetTransform().SetParent(&holder.GetTransform());
         // A frame between the two steps leaves the holder's move as the one change still to be
         // followed.
         s.scene.Step();
         holder.GetTransform().SetPosition({400, 0, 0});
         s.scene.Step();
         EXPECT_EQ(s.Hit({700, 300}), s.ButtonImage());
     }},
    {"ResizedParentStretchesItsChild",
     [](Screen& s) {
         // The panel now reaches from x = 0 to 600. The button has no change of its own and gets
         // its new width through stretching alone.
         s.panel.GetComponent<UiRect>()->SetSizeDelta({600, 200});
         s.scene.Step();
         EXPECT_EQ(s.Hit({550, 300}), s.ButtonImage());
     }},
    {"ReactivatedObject",
     [](Screen& s) {
         s.panel.SetActive(false);
         s.scene.Step();
         EXPECT_EQ(s.Hit({300, 300}), nullptr);
         EXPECT_FALSE(s.Drawn(s.ButtonImage()));
         // Moved while inactive: the new place, 300 + 400 = 700, has to be picked up on
         // reactivation, not the one from before.
         s.panel.GetTransform().SetLocalPosition(s.panel.GetTransform().LocalPosition() + Vec3(0, 400, 0));
         s.panel.SetActive(true);
         s.scene.Step();
         EXPECT_EQ(s.Hit({300, 700}), s.ButtonImage());
     }},
    {"ReenabledGraphic",
     [](Screen& s) {
         // Only the graphic is switched off; its object and rectangle stay active.
         s.ButtonImage()->SetEnabled(false);
         s.scene.Step();
         EXPECT_EQ(s.Hit({300, 300}), nullptr);
         s.ButtonImage()->SetEnabled(true);
         s.scene.Step();
         EXPECT_EQ(s.Hit({300, 300}), s.ButtonImage());
     }},
    {"ChangedScreenSize",
     [](Screen& s) {
         DeviceInfo::Current().screenWidth = 540;
         DeviceInfo::Current().screenHeight = 960;
         s.scene.Step();
         // At half the screen size the canvas content shrinks with it: the button's centre goes
         // from 300 to 150 and its far edge to 200, so 300 is empty.
         EXPECT_EQ(s.Hit({150, 150}), s.ButtonImage());
         EXPECT_EQ(s.Hit({300, 300}), nullptr);
     }},
    {"ImageCreatedInAFrame",
     [](Screen& s) {
         SceneObject& added = s.scene.AddImage("added", {800, 300}, {100, 100});
         s.scene.Step();
         EXPECT_EQ(s.Hit({800, 300}), added.GetComponent<Image>());
     }},
    {"ImageDestroyedInAFrame",
     [](Screen& s) {
         const Graphic* gone = s.other.GetComponent<Image>();
         const size_t drawn = s.scene.Ui().DrawOrder().size();
         s.scene.engine.GetScene().Destroy(s.other);
         // No frame has run since the destruction, yet the hit test must no longer return the
         // image.
         EXPECT_EQ(s.Hit({800, 1500}), nullptr);
         s.scene.Step();
         // Compared by address only: the image's memory is gone.
         EXPECT_EQ(s.scene.Ui().DrawOrder().size(), drawn - 1);
         EXPECT_FALSE(s.Drawn(gone));
     }},
    {"ImageParentedInFromOutside",
     [](Screen& s) {
         SceneObject& outside = s.OffCanvasImage("outside", {100, 100});
         auto& rect = *outside.GetComponent<UiRect>();
         s.scene.Step();
         outside.GetTransform().SetParent(&s.scene.canvasObject->GetTransform(), false);
         // Anchored to the canvas's bottom left, the position below can be read as screen
         // coordinates.
         rect.SetAnchors(Vec2(0.0f), Vec2(0.0f));
         rect.SetAnchoredPosition({800, 300});
         s.scene.Step();
         EXPECT_EQ(s.Hit({800, 300}), outside.GetComponent<Image>());
     }},
    {"ParentRectangleDestroyed",
     [](Screen& s) {
         // The button is stretched over nothing once the panel has no rectangle.
         s.scene.engine.GetScene().Destroy(*s.panel.GetComponent<UiRect>());
         s.scene.Step();
         EXPECT_EQ(s.Hit({300, 300}), nullptr);
     }},
    {"SiblingsReordered",
     [](Screen& s) {
         SceneObject& cover = s.StretchedImage("cover", s.panel);
         s.scene.Step();
         EXPECT_EQ(s.Hit({300, 300}), cover.GetComponent<Image>());
         // Among siblings the last is on top. The cover was created later and hid the button, and
         // this reverses the order without moving either.
         s.button.GetTransform().SetAsLastSibling();
         s.scene.Step();
         EXPECT_EQ(s.Hit({300, 300}), s.ButtonImage());
     }},
    {"ChildAddedUnderADrawnParent",
     [](Screen& s) {
         SceneObject& badge = s.StretchedImage("badge", s.button);
         s.scene.Step();
         EXPECT_EQ(s.Hit({300, 300}), badge.GetComponent<Image>());
     }},
};

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Changes, UiRefreshTest, testing::ValuesIn(ChangeCases),
                         [](const testing::TestParamInfo<ChangeCase>& c) { return c.param.name; });

TEST(UiRefreshTest, WhatCannotBeHitIsPlacedForTheRendererOrOnceItCanBeHit) {
    Screen s;
    Graphic& image = *s.ButtonImage();
    image.raycastTarget = false;
    Transform& panel = s.panel.GetTransform();
    panel.SetLocalPosition(panel.LocalPosition() + Vec3(400, 0, 0));
    s.scene.Step();
    // With the button no longer a raycast target, Refresh is what must have its corners up to date
    // for the renderer.
    s.scene.Ui().Refresh();
    ExpectDrawnWhereLaidOut(s.scene.Ui());

    panel.SetLocalPosition(panel.LocalPosition() + Vec3(0, 500, 0));
    s.scene.Step();
    // Switched on after the frame and without a Refresh, so the hit test itself has to bring the
    // corners up to date: 300 + 400 = 700 across and 300 + 500 = 800 up.
    image.raycastTarget = true;
    EXPECT_EQ(s.Hit({700, 800}), &image);
    EXPECT_EQ(s.Hit({700, 300}), nullptr);
}

// A canvas on which nothing can be hit (a gauge) is left unplaced by the input stage, and
// placed for the renderer, or for a hit test once something on it can be hit.
TEST(UiRefreshTest, ACanvasOnWhichNothingCanBeHitIsPlacedOnceSomethingCanBe) {
    Screen s;
    SceneObject& gauge = s.scene.engine.GetScene().CreateObject("gauge");
    gauge.AddComponent<Canvas>().sortingOrder = 1;
    SceneObject& mark = s.scene.AddImage("mark", {800, 300}, {100, 100}, &gauge);
    Graphic& markImage = *mark.GetComponent<Image>();
    markImage.raycastTarget = false;
    s.scene.Step();
    Transform& placed = mark.GetTransform();
    placed.SetLocalPosition(placed.LocalPosition() + Vec3(0, 400, 0));
    s.scene.Step();
    s.scene.Ui().Refresh();
    ExpectDrawnWhereLaidOut(s.scene.Ui());

    placed.SetLocalPosition(placed.LocalPosition() + Vec3(0, 400, 0));
    s.scene.Step();
    // The mark was moved twice by 400, from 300 to 1100. The second move has not been refreshed,
    // so the hit test must place the canvas before it looks.
    markImage.raycastTarget = true;
    EXPECT_EQ(s.Hit({800, 1100}), &markImage);
    EXPECT_EQ(s.Hit({800, 700}), nullptr);

    // Parented in from no canvas, onto one already left unplaced.
    markImage.raycastTarget = false;
    SceneObject& outside = s.OffCanvasImage("outside", {100, 100});
    s.scene.Step();
    // Another move while nothing can be hit, so that the canvas is behind again when the new image
    // joins it.
    placed.SetLocalPosition(placed.LocalPosition() + Vec3(0, 100, 0));
    s.scene.Step();
    outside.GetTransform().SetParent(&gauge.GetTransform(), false);
    // Counted from the centre of the canvas at (540, 960), which gives (540, 260).
    outside.GetComponent<UiRect>()->SetAnchoredPosition({0, -700});
    s.scene.Step();
    EXPECT_EQ(s.Hit({540, 260}), outside.GetComponent<Image>());
}

TEST(UiRefreshTest, TheGroupsAboveAGraphicDecideWhetherItIsHit) {
    Screen s;
    auto& panelGroup = s.panel.AddComponent<UiGroup>();
    s.scene.Step();
    EXPECT_EQ(s.Hit({300, 300}), s.ButtonImage());
    // Hit is called with no frame in between, so a group's flag has to be read at the time of the
    // hit test.
    panelGroup.blocksRaycasts = false;
    EXPECT_EQ(s.Hit({300, 300}), nullptr);

    // The button's own group blocks raycasts and cuts off the panel's group, so the button can be
    // hit again.
    s.button.AddComponent<UiGroup>().ignoreParentGroups = true;
    s.scene.Step();
    EXPECT_EQ(s.Hit({300, 300}), s.ButtonImage());

    // A group above the canvas itself.
    SceneObject& holder = s.scene.engine.GetScene().CreateObject("holder");
    auto& outerGroup = holder.AddComponent<UiGroup>();
    outerGroup.blocksRaycasts = false;
    s.scene.canvasObject->GetTransform().SetParent(&holder.GetTransform());
    s.scene.Step();
    // The other image has no group of its own and falls under the holder's, even though that lies
    // outside the canvas. The button's group ignores it.
    EXPECT_EQ(s.Hit({800, 1500}), nullptr);
    EXPECT_EQ(s.Hit({300, 300}), s.ButtonImage());
    outerGroup.blocksRaycasts = true;
    EXPECT_EQ(s.Hit({800, 1500}), s.other.GetComponent<Image>());
}

TEST(UiRefreshTest, GroupOpacityFollowsTheGroups) {
    Screen s;
    auto& group = s.panel.AddComponent<UiGroup>();
    group.alpha = 0.5f;
    UiSystem& ui = s.scene.Ui();
    s.scene.Step();
    ui.RefreshOpacity();
    EXPECT_FLOAT_EQ(s.ButtonImage()->GroupAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(s.other.GetComponent<Image>()->GroupAlpha(), 1.0f);

    group.alpha = 0.2f;
    // Refresh and RefreshOpacity are called directly instead of stepping a frame, to show that
    // they are enough to carry the new alpha over.
    ui.Refresh();
    ui.RefreshOpacity();
    EXPECT_FLOAT_EQ(s.ButtonImage()->GroupAlpha(), 0.2f);

    auto& inner = s.button.AddComponent<UiGroup>();
    inner.alpha = 0.5f;
    inner.ignoreParentGroups = true;
    ui.Refresh();
    ui.RefreshOpacity();
    // The inner group stands alone: 0.5, not 0.2 x 0.5 = 0.1.
    EXPECT_FLOAT_EQ(s.ButtonImage()->GroupAlpha(), 0.5f);

    // Once disabled, the inner group neither multiplies nor shuts out the panel's group, so 0.2
    // comes back.
    inner.SetEnabled(false);
    ui.Refresh();
    ui.RefreshOpacity();
    EXPECT_FLOAT_EQ(s.ButtonImage()->GroupAlpha(), 0.2f);
}

TEST(UiRefreshTest, ACanvasSeenThroughACameraFollowsTheCamera) {
    UiTestScene scene;
    Scene& world = scene.engine.GetScene();
    SceneObject& cameraObject = world.CreateObject("Camera");
    cameraObject.AddComponent<Camera>();
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    SceneObject& canvasObject = world.CreateObject("WorldCanvas");
    // At this scale the 200 x 200 canvas is 2 x 2 units in the world, seen from 10 units away.
    canvasObject.GetTransform().SetLocalScale(Vec3(0.01f));
    auto& canvas = canvasObject.AddComponent<Canvas>();
    canvas.renderMode = CanvasRenderMode::WorldSpace;
    canvas.Rect().SetSize({200, 200});
    SceneObject& sign = world.CreateObject("Sign", &canvasObject.GetTransform());
    sign.AddComponent<UiRect>().Stretch();
    const Image& image = sign.AddComponent<Image>();
    scene.Step();
    const Vec2 before = image.ScreenQuad()[0];

    // Nothing on the canvas changes. The camera moves right, so the image must move left on the
    // screen, by more than one pixel.
    cameraObject.GetTransform().SetPosition({1, 0, -10});
    scene.Step();
    EXPECT_LT(image.ScreenQuad()[0].x, before.x - 1.0f);
    ExpectDrawnWhereLaidOut(scene.Ui());

    // The field of view changes without any transform moving, so this catches corners refreshed on
    // transform changes alone.
    Camera::Main()->fieldOfView = 30.0f;
    scene.Step();
    ExpectDrawnWhereLaidOut(scene.Ui());
}

}  // namespace
