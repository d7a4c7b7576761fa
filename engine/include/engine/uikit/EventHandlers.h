// The seventeen handler interfaces of the UI event system.
//
// A component receives an event kind by deriving from its interface. The event system
// sends each event to the hit object or, when that has no handler of the kind, to the
// nearest parent that has one (enter and exit go to every object entered or left).
// All handlers on the chosen object receive it, in component order.
#pragma once

#include "engine/uikit/EventData.h"

namespace engine {

enum class UiEventKind {
    BeginDrag,
    Cancel,
    Deselect,
    Drag,
    Drop,
    EndDrag,
    InitializePotentialDrag,
    Move,
    PointerClick,
    PointerDown,
    PointerEnter,
    PointerExit,
    PointerUp,
    Scroll,
    Select,
    Submit,
    UpdateSelected,
};
inline constexpr int UiEventKindCount = 17;

// Not owned through these interfaces: no public virtual destructor is needed.
#define PR_UI_HANDLER(Name, Method, Data)        \
    class Name {                                 \
    public:                                      \
        virtual void Method(Data& eventData) = 0; \
                                                 \
    protected:                                   \
        ~Name() = default;                       \
    }

PR_UI_HANDLER(BeginDragHandler, OnBeginDrag, PointerEventData);
PR_UI_HANDLER(CancelHandler, OnCancel, BaseEventData);
PR_UI_HANDLER(DeselectHandler, OnDeselect, BaseEventData);
PR_UI_HANDLER(DragHandler, OnDrag, PointerEventData);
PR_UI_HANDLER(DropHandler, OnDrop, PointerEventData);
PR_UI_HANDLER(EndDragHandler, OnEndDrag, PointerEventData);
PR_UI_HANDLER(InitializePotentialDragHandler, OnInitializePotentialDrag, PointerEventData);
PR_UI_HANDLER(MoveHandler, OnMove, AxisEventData);
PR_UI_HANDLER(PointerClickHandler, OnPointerClick, PointerEventData);
PR_UI_HANDLER(PointerDownHandler, OnPointerDown, PointerEventData);
PR_UI_HANDLER(PointerEnterHandler, OnPointerEnter, PointerEventData);
PR_UI_HANDLER(PointerExitHandler, OnPointerExit, PointerEventData);
PR_UI_HANDLER(PointerUpHandler, OnPointerUp, PointerEventData);
PR_UI_HANDLER(ScrollHandler, OnScroll, PointerEventData);
PR_UI_HANDLER(SelectHandler, OnSelect, BaseEventData);
PR_UI_HANDLER(SubmitHandler, OnSubmit, BaseEventData);
PR_UI_HANDLER(UpdateSelectedHandler, OnUpdateSelected, BaseEventData);

#undef PR_UI_HANDLER

}  // namespace engine
