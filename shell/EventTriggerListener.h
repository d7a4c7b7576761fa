// EventTriggerListener: relays the UI event system's seventeen events to callback slots.
//
// Placed on the object that the pointer touches; code living elsewhere (the steering
// controllers) fills the slots it needs. Each handler calls its slot with the event record
// unchanged, or does nothing when the slot is empty. The handlers replace the base event
// trigger's own: its configured entries never run.
#pragma once

#include <functional>

#include "engine/uikit/EventData.h"
#include "engine/uikit/EventTrigger.h"

namespace Ostrel {

class EventTriggerListener : public engine::EventTrigger {
public:
    using PointerSlot = std::function<void(engine::PointerEventData&)>;
    using EventSlot = std::function<void(engine::BaseEventData&)>;
    using AxisSlot = std::function<void(engine::AxisEventData&)>;

    PointerSlot onBeginDrag;
    EventSlot onCancel;
    EventSlot onDeselect;
    PointerSlot onDrag;
    PointerSlot onDrop;
    PointerSlot onEndDrag;
    PointerSlot onInitializePotentialDrag;
    AxisSlot onMove;
    PointerSlot onPointerClick;
    PointerSlot onPointerDown;
    PointerSlot onPointerEnter;
    PointerSlot onPointerExit;
    PointerSlot onPointerUp;
    PointerSlot onScroll;
    EventSlot onSelect;
    EventSlot onSubmit;
    EventSlot onUpdateSelected;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnCancel(engine::BaseEventData& eventData) override;
    void OnDeselect(engine::BaseEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnDrop(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
    void OnMove(engine::AxisEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnScroll(engine::PointerEventData& eventData) override;
    void OnSelect(engine::BaseEventData& eventData) override;
    void OnSubmit(engine::BaseEventData& eventData) override;
    void OnUpdateSelected(engine::BaseEventData& eventData) override;
};

}  // namespace Ostrel
