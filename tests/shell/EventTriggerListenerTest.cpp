// EventTriggerListener: every event reaches its slot with the record unchanged; empty
// slots do nothing; the base trigger's entries never run.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <functional>

#include "shell/EventTriggerListener.h"
#include "support/UiTestScene.h"

using namespace engine;
using Ostrel::EventTriggerListener;
using testing::ElementsAre;
using testing_support::UiTestScene;

namespace {

// One row per slot: fill it with a recorder, then make the engine's call.
struct SlotCase {
    const char* name;
    // Takes a recorder for the base record type, so slots with different parameter types can be
    // filled through one signature.
    std::function<void(EventTriggerListener&, std::function<void(BaseEventData&)>)> fill;
    std::function<void(EventTriggerListener&, BaseEventData&)> call;
    // Tells RecordFor which concrete record to build. It has to agree with the type the row's
    // handler expects, because call downcasts without a check.
    enum Record { Pointer, Base, Axis } record;
};


// Builds a row from the slot name, the handler name, the record type and the record kind. The
// static_cast is valid only when DataType matches kind: a row pairing AxisEventData with Pointer
// would compile and then have undefined behaviour. The slot name is also turned into the text
// shown on failure.
#define SLOT(slot, Handler, DataType, kind)                                                       \
    SlotCase {                                                                                    \
        #slot, [](EventTriggerListener& l, std::function<void(BaseEventData&)> r) {               \
            l.slot = [r](DataType& e) { r(e); };                                                  \
        },                                                                                        \
            [](EventTriggerListener& l, BaseEventData& e) { l.Handler(static_cast<DataType&>(e)); }, \
            SlotCase::kind                                                                        \
    }

// A new slot needs a row here, as both table-driven tests walk this array and would otherwise pass
// without touching it.
const SlotCase Slots[] = {
    SLOT(onBeginDrag, OnBeginDrag, PointerEventData, Pointer),
    SLOT(onCancel, OnCancel, BaseEventData, Base),
    SLOT(onDeselect, OnDeselect, BaseEventData, Base),
    SLOT(onDrag, OnDrag, PointerEventData, Pointer),
    SLOT(onDrop, OnDrop, PointerEventData, Pointer),
    SLOT(onEndDrag, OnEndDrag, PointerEventData, Pointer),
    SLOT(onInitializePotentialDrag, OnInitializePotentialDrag, PointerEventData, Pointer),
    SLOT(onMove, OnMove, AxisEventData, Axis),
    SLOT(onPointerClick, OnPointerClick, PointerEventData, Pointer),
    SLOT(onPointerDown, OnPointerDown, PointerEventData, Pointer),
    SLOT(onPointerEnter, OnPointerEnter, PointerEventData, Pointer),
    SLOT(onPointerExit, OnPointerExit, PointerEventData, Pointer),
    SLOT(onPointerUp, OnPointerUp, PointerEventData, Pointer),
    SLOT(onScroll, OnScroll, PointerEventData, Pointer),
    SLOT(onSelect, OnSelect, BaseEventData, Base),
    SLOT(onSubmit, OnSubmit, BaseEventData, Base),
    SLOT(onUpdateSelected, OnUpdateSelected, BaseEventData, Base),
};
#undef SLOT

class EventTriggerListenerTest : public testing::Test {
protected:
    // Has to stay above listener, whose initialiser adds an image to this scene.
    UiTestScene scene;
    EventTriggerListener& listener =
        scene.AddImage("surface", {540, 960}, {1080, 1920}).AddComponent<EventTriggerListener>();

    static std::unique_ptr<BaseEventData> RecordFor(SlotCase::Record record) {
        switch (record) {
            case SlotCase::Pointer: return std::make_unique<PointerEventData>();
            case SlotCase::Axis: return std::make_unique<AxisEventData>();
            // Leaves the switch for the return below, so every path yields a record.
            case SlotCase::Base: break;
        }
        return std::make_unique<BaseEventData>();
    }
};

TEST_F(EventTriggerListenerTest, EachSlotGetsTheEngineRecordItselfAndAReplacementWins) {
    for (const SlotCase& slot : Slots) {
        // Owned here for the whole pass, so the address stays valid for both calls and for the
        // comparisons.
        auto record = RecordFor(slot.record);
        std::vector<const BaseEventData*> first, second;
        slot.fill(listener, [&](BaseEventData& e) { first.push_back(&e); });
        slot.call(listener, *record);
        // Fills the same slot a second time. If assignment added a callback instead of replacing
        // it, first would receive a second entry.
        slot.fill(listener, [&](BaseEventData& e) { second.push_back(&e); });
        slot.call(listener, *record);

        // ElementsAre with one pointer demands exactly one call and the same object, so a copied
        // record fails as well as a repeated call.
        EXPECT_THAT(first, ElementsAre(record.get())) << slot.name;
        EXPECT_THAT(second, ElementsAre(record.get())) << slot.name;
    }
}

TEST_F(EventTriggerListenerTest, EmptySlotsAndTheBaseEntriesDoNothing) {
    int entryCalls = 0;
    for (int kind = 0; kind < UiEventKindCount; ++kind) {
        // Gives the inherited list one entry for each event kind, with a counting callback, so a
        // handler that still consulted the list would be noticed whichever kind it handles.
        listener.triggers.push_back({static_cast<UiEventKind>(kind), {}});
        listener.triggers.back().callback.AddListener([&](BaseEventData&) { ++entryCalls; });
    }
    for (const SlotCase& slot : Slots) {
        auto record = RecordFor(slot.record);
        slot.call(listener, *record);
    }
    // After the direct calls, the same events come through real pointer input: a tap, then a drag
    // 300 units to the right.
    scene.Tap(540, 960);
    scene.Down(100, 100);
    scene.Move(400, 100);
    scene.Up(400, 100);

    EXPECT_EQ(entryCalls, 0);
}

TEST_F(EventTriggerListenerTest, AFullScreenDragSurfaceRelaysDownDragAndUpWithPositions) {
    // With alpha 0 the image shows nothing, yet it must still receive pointer input, as an
    // invisible drag area does.
    listener.GetSceneObject().GetComponent<Image>()->color = Color{0, 0, 0, 0};
    std::vector<std::string> seen;
    const auto record = [&](const char* what) {
        // The label is captured as a pointer by value, which holds because the callers pass string
        // literals; seen is captured by reference and shared by the three slots.
        return [&seen, what](PointerEventData& e) {
            seen.push_back(std::string(what) + " " + std::to_string(static_cast<int>(e.position.x)));
        };
    };
    listener.onPointerDown = record("down");
    listener.onDrag = record("drag");
    listener.onPointerUp = record("up");

    scene.Down(100, 500);
    // This first move, 30 units, has to be enough to start the drag, since an onDrag at 130 is
    // expected from it.
    scene.Move(130, 500);
    scene.Move(200, 520);
    scene.Up(200, 520);

    EXPECT_THAT(seen, ElementsAre("down 100", "drag 130", "drag 200", "up 200"));
}

}  // namespace
