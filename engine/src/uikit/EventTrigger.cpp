// EventTrigger: every handler runs the configured entries of its kind.
#include "engine/uikit/EventTrigger.h"

namespace engine {

// Passes each UI event on to the callbacks configured for its kind. The handlers below do nothing
// but name their kind and call Run, which goes through the triggers in order and invokes those
// that match, so several entries of one kind all run. Having a handler is separate from having an
// entry: an event with no matching entry is still received here and simply does nothing.
void EventTrigger::Run(UiEventKind kind, BaseEventData& eventData) {
    // By index: an entry's callback may add entries.
    for (size_t i = 0; i < triggers.size(); ++i) {
        if (triggers[i].kind == kind) triggers[i].callback.Invoke(eventData);
    }
}

void EventTrigger::OnBeginDrag(PointerEventData& e) { Run(UiEventKind::BeginDrag, e); }
void EventTrigger::OnCancel(BaseEventData& e) { Run(UiEventKind::Cancel, e); }
void EventTrigger::OnDeselect(BaseEventData& e) { Run(UiEventKind::Deselect, e); }
void EventTrigger::OnDrag(PointerEventData& e) { Run(UiEventKind::Drag, e); }
void EventTrigger::OnDrop(PointerEventData& e) { Run(UiEventKind::Drop, e); }
void EventTrigger::OnEndDrag(PointerEventData& e) { Run(UiEventKind::EndDrag, e); }
void EventTrigger::OnInitializePotentialDrag(PointerEventData& e) { Run(UiEventKind::InitializePotentialDrag, e); }
// Callbacks get the record as BaseEventData; the direction is in the AxisEventData behind it.
void EventTrigger::OnMove(AxisEventData& e) { Run(UiEventKind::Move, e); }
void EventTrigger::OnPointerClick(PointerEventData& e) { Run(UiEventKind::PointerClick, e); }
void EventTrigger::OnPointerDown(PointerEventData& e) { Run(UiEventKind::PointerDown, e); }
void EventTrigger::OnPointerEnter(PointerEventData& e) { Run(UiEventKind::PointerEnter, e); }
void EventTrigger::OnPointerExit(PointerEventData& e) { Run(UiEventKind::PointerExit, e); }
void EventTrigger::OnPointerUp(PointerEventData& e) { Run(UiEventKind::PointerUp, e); }
void EventTrigger::OnScroll(PointerEventData& e) { Run(UiEventKind::Scroll, e); }
void EventTrigger::OnSelect(BaseEventData& e) { Run(UiEventKind::Select, e); }
void EventTrigger::OnSubmit(BaseEventData& e) { Run(UiEventKind::Submit, e); }
void EventTrigger::OnUpdateSelected(BaseEventData& e) { Run(UiEventKind::UpdateSelected, e); }

}  // namespace engine
