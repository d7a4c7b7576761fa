// The UI event system over a real canvas: hit order, blocking groups, press, drag,
// click, enter and exit, bubbling, selection and multi-touch.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "engine/uikit/Button.h"
#include "engine/uikit/UiGroup.h"
#include "support/UiTestScene.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::UiTestScene;

namespace {

// Plays pointer, key and scroll input over images on a canvas and compares the UI events that come
// out. Objects passed to Record write "name:Kind" lines to one log, so the order across objects is
// checked as well as what arrives. Some tests clear the log halfway to compare just the later part
// of a gesture. The group and multi-touch tests build their own scenes, since they need a new one
// per case or a constructor argument.
class EventSystemTest : public testing::Test {
protected:
    UiTestScene scene;
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, PressGoesToTheTopmostGraphicUnderThePointer) {
    SceneObject& below = scene.AddImage("below", {500, 500}, {400, 400});
    SceneObject& above = scene.AddImage("above", {600, 600}, {400, 400});
    SceneObject& beside = scene.AddImage("beside", {900, 1500}, {100, 100});
    scene.Record(below, log);
    scene.Record(above, log);
    scene.Record(beside, log);

    // The first image covers 300 to 700 on both axes and the second 400 to 800, so 650 lies in
    // both and 350 only in the first. The pointers have different ids because none of them is
    // lifted in between.
    scene.Down(650, 650);  // both cover it: the later sibling is on top
    scene.Down(350, 350, 1);  // only the first
    scene.Down(100, 1800, 2);  // nothing

    EXPECT_THAT(log, ElementsAre("above:PointerEnter", "above:PointerDown", "above:InitializePotentialDrag",
                                 "below:PointerEnter", "below:PointerDown", "below:InitializePotentialDrag"));
}

// Handles clicks alone. It sits with PressCounter on one object, so routing has to find the right
// component for each kind of event.
struct ClickCounter : Component, PointerClickHandler {
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};
struct PressCounter : Component, PointerDownHandler {
    int presses = 0;
    void OnPointerDown(PointerEventData&) override { ++presses; }
};

// Routing reads which interfaces a component's type implements: each handler on the
// object gets the kinds it names, and only those.
TEST_F(EventSystemTest, EachHandlerGetsTheKindsItsInterfacesNameAndNoOthers) {
    SceneObject& target = scene.AddImage("target", {500, 500}, {200, 200});
    const auto& clicks = target.AddComponent<ClickCounter>();
    const auto& presses = target.AddComponent<PressCounter>();
    scene.Tap(500, 500);
    scene.Tap(500, 500);
    EXPECT_EQ(clicks.clicks, 2);
    EXPECT_EQ(presses.presses, 2);
}

TEST_F(EventSystemTest, AHigherCanvasIsHitFirstWhateverItsCreationOrder) {
    SceneObject& lowObject = scene.AddImage("low", {540, 960}, {200, 200});
    SceneObject& topCanvasObject = scene.engine.GetScene().CreateObject("TopCanvas");
    topCanvasObject.AddComponent<Canvas>().sortingOrder = 5;
    // Both images cover the centre of the screen, so the canvas order alone, 5 against 1, decides
    // which is hit.
    scene.canvas->sortingOrder = 1;
    scene.Step();
    SceneObject& high = scene.engine.GetScene().CreateObject("high", &topCanvasObject.GetTransform());
    high.AddComponent<Image>();  // 100 x 100 at the centre
    scene.Record(lowObject, log);
    scene.Record(high, log);

    scene.Down(540, 960);

    EXPECT_THAT(log, ElementsAre("high:PointerEnter", "high:PointerDown", "high:InitializePotentialDrag"));
}

TEST(EventSystemGroupTest, GroupsDecideWhetherAnOverlayStopsThePointer) {
    struct Case {
        bool blocksRaycasts;
        const char* receiver;
    };
    for (const Case& c : {Case{true, "overlay"}, Case{false, "view"}}) {
        // A new scene per case keeps the images and held pointer of one case out of the next.
        UiTestScene local;
        std::vector<std::string> events;
        SceneObject& view = local.AddImage("view", {540, 960}, {1080, 1920});
        SceneObject& overlay = local.AddImage("overlay", {540, 960}, {1080, 1920});
        overlay.GetComponent<Image>()->color = Color{0, 0, 0, 0};  // invisible, still a target
        overlay.AddComponent<UiGroup>().blocksRaycasts = c.blocksRaycasts;
        local.Record(view, events);
        local.Record(overlay, events);

        local.Down(300, 300);

        // Made a std::string because two character pointers cannot be joined with +.
        const std::string receiver = c.receiver;
        EXPECT_THAT(events, ElementsAre(receiver + ":PointerEnter", receiver + ":PointerDown",
                                        receiver + ":InitializePotentialDrag"))
            << "blocksRaycasts " << c.blocksRaycasts;
    }
}

TEST_F(EventSystemTest, AGraphicThatIsNotARaycastTargetIsSeenThrough) {
    SceneObject& view = scene.AddImage("view", {540, 960}, {600, 600});
    SceneObject& label = scene.AddImage("label", {540, 960}, {600, 600});
    // The label is the later sibling and would otherwise take the press from the view of the same
    // size.
    label.GetComponent<Image>()->raycastTarget = false;
    scene.Record(view, log);
    scene.Record(label, log);

    scene.Down(540, 960);

    EXPECT_THAT(log, ElementsAre("view:PointerEnter", "view:PointerDown", "view:InitializePotentialDrag"));
}

TEST_F(EventSystemTest, EventsBubbleToTheFirstParentThatHandlesThem) {
    SceneObject& panel = scene.AddImage("panel", {540, 960}, {800, 800});
    SceneObject& icon = scene.AddImage("icon", {540, 960}, {100, 100}, &panel);
    // Only the panel records. The icon is on top and is what the pointer hits, but it has no
    // handler, so its events climb to the panel, the click included.
    scene.Record(panel, log);

    scene.Tap(540, 960);

    EXPECT_THAT(log, ElementsAre("panel:PointerEnter", "panel:PointerDown", "panel:InitializePotentialDrag",
                                 "panel:PointerUp", "panel:PointerClick", "panel:PointerExit"));
    EXPECT_EQ(scene.Events().Pointer(0), nullptr) << "a lifted finger is forgotten";
    (void)icon;
}

TEST_F(EventSystemTest, ReleasingAwayFromThePressedObjectIsNoClick) {
    SceneObject& button = scene.AddImage("button", {300, 300}, {200, 200});
    scene.AddImage("elsewhere", {800, 300}, {200, 200});
    scene.Record(button, log);

    scene.Down(300, 300);
    // The button ends at x = 400, so the release is over the other image. PointerUp still goes to
    // the object that was pressed, but a click needs press and release on the same one.
    scene.Up(800, 300);

    EXPECT_THAT(log, ElementsAre("button:PointerEnter", "button:PointerDown", "button:InitializePotentialDrag",
                                 "button:PointerUp", "button:PointerExit"));
}

TEST_F(EventSystemTest, APressAndReleaseInOneFrameClickAfterAnEarlierTapElsewhere) {
    SceneObject& button = scene.AddImage("button", {300, 300}, {200, 200});
    scene.AddImage("elsewhere", {800, 300}, {200, 200});
    scene.Record(button, log);
    // Both kinds of pointer are tried because they leave different state behind: a lifted finger
    // is forgotten, while the mouse keeps its place over the other image.
    for (const int pointer : {InputSystem::MouseId, 0}) {
        scene.Tap(800, 300, pointer);
        log.clear();
        // Press and release are queued before a single Step, so one frame has to handle both at
        // the new position.
        scene.Input().PointerDown(pointer, 300, 300);
        scene.Input().PointerUp(pointer, 300, 300);
        scene.Step();
        EXPECT_THAT(log, testing::Contains("button:PointerClick")) << "pointer " << pointer;
    }
}

TEST_F(EventSystemTest, MovesShorterThanTheThresholdDoNotStartADrag) {
    SceneObject& surface = scene.AddImage("surface", {540, 960}, {1080, 1920});
    scene.Record(surface, log);

    scene.Down(500, 500);
    scene.Move(506, 506);  // 8.5 px of travel
    ASSERT_THAT(log, ElementsAre("surface:PointerEnter", "surface:PointerDown", "surface:InitializePotentialDrag"));
    log.clear();
    // Travel is measured from the press at (500, 500), not from the last move: from (506, 506) it
    // would be about 7.2 px and start nothing. Exactly 10 px is enough.
    scene.Move(510, 500);  // 10 px: the threshold
    scene.Move(540, 500);
    scene.Up(540, 500);

    // The click survives the drag here because the object that was pressed is also the one that
    // takes the drag.
    EXPECT_THAT(log, ElementsAre("surface:BeginDrag", "surface:Drag", "surface:Drag", "surface:PointerUp",
                                 "surface:PointerClick", "surface:Drop", "surface:EndDrag",
                                 "surface:PointerExit"));
}

TEST_F(EventSystemTest, DragRecordsCarryPositionDeltaAndPressPosition) {
    SceneObject& surface = scene.AddImage("surface", {540, 960}, {1080, 1920});
    std::vector<PointerEventData> drags;
    auto& trigger = surface.AddComponent<EventTrigger>();
    trigger.triggers.push_back({UiEventKind::Drag, {}});
    // The event is copied, so both drags can be compared after the gesture. The cast holds because
    // a Drag entry is called with pointer data.
    trigger.triggers.back().callback.AddListener(
        [&](BaseEventData& e) { drags.push_back(static_cast<PointerEventData&>(e)); });

    scene.Down(100, 200, 3);
    scene.Move(150, 190, 3);
    scene.Move(250, 180, 3);

    ASSERT_EQ(drags.size(), 2u);
    EXPECT_EQ(drags[1].pointerId, 3);
    EXPECT_EQ(drags[1].position, Vec2(250, 180));
    // The delta runs from the previous move at (150, 190), not from the press, which would give
    // (150, -20).
    EXPECT_EQ(drags[1].delta, Vec2(100, -10));
    EXPECT_EQ(drags[1].pressPosition, Vec2(100, 200));
    EXPECT_TRUE(drags[1].dragging);
}

// The button has no drag handler, so the drag goes to its parent. Once another object takes the
// drag, the pressed button loses its click, and the surface gets neither PointerUp nor
// PointerClick. The surface still hears PointerEnter, as the pointer is inside its child.
TEST_F(EventSystemTest, ADragTakenByAParentCancelsTheClickOfTheButtonPressed) {
    SceneObject& surface = scene.AddImage("surface", {540, 960}, {1080, 1920});
    SceneObject& buttonObject = scene.AddImage("button", {540, 960}, {300, 150}, &surface);
    auto& button = buttonObject.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    scene.Record(surface, log);

    scene.Tap(540, 960);
    EXPECT_EQ(clicks, 1);
    log.clear();

    scene.Down(540, 960);
    scene.Move(600, 960);
    scene.Up(600, 960);

    EXPECT_EQ(clicks, 1) << "the drag must cancel the click";
    EXPECT_THAT(log, ElementsAre("surface:PointerEnter", "surface:InitializePotentialDrag", "surface:BeginDrag",
                                 "surface:Drag", "surface:Drop", "surface:EndDrag", "surface:PointerExit"));
}

TEST_F(EventSystemTest, TheMouseEntersAndExitsNestedObjectsAsItMoves) {
    SceneObject& panel = scene.AddImage("panel", {540, 960}, {800, 800});
    SceneObject& icon = scene.AddImage("icon", {540, 960}, {100, 100}, &panel);
    SceneObject& other = scene.AddImage("other", {540, 1700}, {100, 100});
    scene.Record(panel, log);
    scene.Record(icon, log);
    scene.Record(other, log);
    const int mouse = InputSystem::MouseId;

    scene.Move(300, 960, mouse);   // panel only
    // Going into a child does not leave its parent, so the panel hears no exit here and no second
    // enter on the way back.
    scene.Move(540, 960, mouse);   // into the icon, still in the panel
    scene.Move(300, 960, mouse);   // out of the icon
    scene.Move(540, 1700, mouse);  // out of both, into the other
    scene.Move(50, 50, mouse);     // over nothing

    EXPECT_THAT(log, ElementsAre("panel:PointerEnter", "icon:PointerEnter", "icon:PointerExit",
                                 "panel:PointerExit", "other:PointerEnter", "other:PointerExit"));
    EXPECT_EQ(scene.Events().Hovered(mouse), nullptr);
}

TEST_F(EventSystemTest, AButtonInANonInteractableGroupIgnoresClicks) {
    SceneObject& panel = scene.AddRect("panel", {540, 960}, {800, 800});
    auto& group = panel.AddComponent<UiGroup>();
    SceneObject& buttonObject = scene.AddImage("button", {540, 960}, {200, 100}, &panel);
    auto& button = buttonObject.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    group.interactable = false;
    scene.Tap(540, 960);
    // A direct call to Press is refused as well, so the group's setting is not just a filter on
    // pointer events.
    button.Press();
    EXPECT_EQ(clicks, 0);

    group.interactable = true;
    scene.Tap(540, 960);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PressingASelectableSelectsItAndPressingElsewhereDeselects) {
    SceneObject& buttonObject = scene.AddImage("button", {300, 300}, {200, 200});
    buttonObject.AddComponent<Button>();
    scene.AddImage("background", {800, 1500}, {200, 200});
    scene.Record(buttonObject, log);

    scene.Tap(300, 300);
    EXPECT_EQ(scene.Events().Selected(), &buttonObject);
    scene.Step();  // a frame with the selection held
    scene.Tap(800, 1500);
    EXPECT_EQ(scene.Events().Selected(), nullptr);

    // Select comes before PointerDown. UpdateSelected comes once per frame while the object is
    // selected, after that frame's other events: the press frame, the release frame and the extra
    // Step make three. The press elsewhere deselects before a fourth.
    EXPECT_THAT(log, ElementsAre("button:PointerEnter", "button:Select", "button:PointerDown",
                                 "button:InitializePotentialDrag", "button:UpdateSelected", "button:PointerUp",
                                 "button:PointerClick", "button:PointerExit", "button:UpdateSelected",
                                 "button:UpdateSelected", "button:Deselect"));
}

TEST_F(EventSystemTest, NavigationKeysGoToTheSelectedObject) {
    SceneObject& field = scene.AddImage("field", {300, 300}, {200, 200});
    scene.Record(field, log);
    scene.Events().SetSelected(&field);
    // SetSelected sends events of its own, which are dropped here so that just the keys are
    // compared.
    log.clear();

    // Left becomes Move, Return becomes Submit and Escape becomes Cancel, all within one frame.
    scene.Input().KeyDown("Left");
    scene.Input().KeyDown("Return");
    scene.Input().KeyDown("Escape");
    scene.Step();

    EXPECT_THAT(log, ElementsAre("field:Move", "field:Submit", "field:Cancel", "field:UpdateSelected"));
}

TEST_F(EventSystemTest, ScrollGoesToWhatIsUnderTheMouse) {
    SceneObject& list = scene.AddImage("list", {540, 960}, {600, 600});
    scene.Record(list, log);
    // Scroll carries amounts but no position, so the mouse has to be placed first to give it a
    // target.
    scene.Input().PointerMove(InputSystem::MouseId, 540, 960);
    scene.Input().Scroll(0, -2);
    scene.Step();

    EXPECT_THAT(log, ElementsAre("list:PointerEnter", "list:Scroll"));
}

// The parameter says whether multi-touch is on; testing::Bool() runs both settings.
class MultiTouchTest : public testing::TestWithParam<bool> {};

TEST_P(MultiTouchTest, ASecondFingerIsDeliveredOnlyWithMultiTouchOn) {
    const bool multiTouch = GetParam();
    UiTestScene scene(1080, 1920, multiTouch);
    std::vector<std::string> log;
    SceneObject& left = scene.AddImage("left", {270, 960}, {400, 400});
    SceneObject& right = scene.AddImage("right", {810, 960}, {400, 400});
    scene.Record(left, log);
    scene.Record(right, log);

    scene.Down(270, 960, 0);
    // Finger 0 is still down. With multi-touch off, this press and its release are dropped whole
    // and not delivered late.
    scene.Down(810, 960, 1);
    scene.Up(810, 960, 1);
    scene.Up(270, 960, 0);
    scene.Down(810, 960, 1);  // alone now: always delivered

    std::vector<std::string> expected{"left:PointerEnter", "left:PointerDown", "left:InitializePotentialDrag"};
    if (multiTouch) {
        for (const char* e : {"right:PointerEnter", "right:PointerDown", "right:InitializePotentialDrag",
                              "right:PointerUp", "right:PointerClick", "right:PointerExit"})
            expected.emplace_back(e);
    }
    // Common to both settings: the first finger's click is untouched by the second, and finger 1
    // works once it is alone.
    for (const char* e : {"left:PointerUp", "left:PointerClick", "left:PointerExit", "right:PointerEnter",
                          "right:PointerDown", "right:InitializePotentialDrag"})
        expected.emplace_back(e);
    EXPECT_EQ(log, expected);
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, MultiTouchTest, testing::Bool());

}  // namespace
