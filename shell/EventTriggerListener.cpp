// EventTriggerListener: one line per event, each a call of its slot when it is filled.
#include "shell/EventTriggerListener.h"

namespace Ostrel {

namespace {
// One body serves all three slot types, as the compiler deduces the slot and the record. The test
// is needed because calling an empty std::function throws. The slot is taken by reference and not
// copied, so a callback must not reassign its own slot while it runs.
template <class Slot, class Data>
void Relay(const Slot& slot, Data& eventData) {
    if (slot) slot(eventData);
}
}  // namespace

using engine::AxisEventData;
using engine::BaseEventData;
using engine::PointerEventData;

// Pointer slots share one type, as do the plain event slots, so passing the wrong slot of the same
// type would still compile. Check the pairing by name when adding a handler.
void EventTriggerListener::OnBeginDrag(PointerEventData& e) { Relay(onBeginDrag, e); }
void EventTriggerListener::OnCancel(BaseEventData& e) { Relay(onCancel, e); }
void EventTriggerListener::OnDeselect(BaseEventData& e) { Relay(onDeselect, e); }
void EventTriggerListener::OnDrag(PointerEventData& e) { Relay(onDrag, e); }
void EventTriggerListener::OnDrop(PointerEventData& e) { Relay(onDrop, e); }
void EventTriggerListener::OnEndDrag(PointerEventData& e) { Relay(onEndDrag, e); }
void EventTriggerListener::OnInitializePotentialDrag(PointerEventData& e) { Relay(onInitializePotentialDrag, e); }
// The one handler whose record is an AxisEventData.
void EventTriggerListener::OnMove(AxisEventData& e) { Relay(onMove, e); }
void EventTriggerListener::OnPointerClick(PointerEventData& e) { Relay(onPointerClick, e); }
void EventTriggerListener::OnPointerDown(PointerEventData& e) { Relay(onPointerDown, e); }
void EventTriggerListener::OnPointerEnter(PointerEventData& e) { Relay(onPointerEnter, e); }
void EventTriggerListener::OnPointerExit(PointerEventData& e) { Relay(onPointerExit, e); }
void EventTriggerListener::OnPointerUp(PointerEventData& e) { Relay(onPointerUp, e); }
void EventTriggerListener::OnScroll(PointerEventData& e) { Relay(onScroll, e); }
void EventTriggerListener::OnSelect(BaseEventData& e) { Relay(onSelect, e); }
void EventTriggerListener::OnSubmit(BaseEventData& e) { Relay(onSubmit, e); }
void EventTriggerListener::OnUpdateSelected(BaseEventData& e) { Relay(onUpdateSelected, e); }

}  // namespace Ostrel
