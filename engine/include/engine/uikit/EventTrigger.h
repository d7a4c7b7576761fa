// EventTrigger: receives every pointer, drag, selection and navigation event aimed at its
// object and runs the entries configured for each kind.
//
// A derived component may replace the handlers outright (the entries then never run).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/uikit/EventHandlers.h"
#include "engine/uikit/Signal.h"

namespace engine {

class EventTrigger : public Component,
                     public BeginDragHandler,
                     public CancelHandler,
                     public DeselectHandler,
                     public DragHandler,
                     public DropHandler,
                     public EndDragHandler,
                     public InitializePotentialDragHandler,
                     public MoveHandler,
                     public PointerClickHandler,
                     public PointerDownHandler,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerUpHandler,
                     public ScrollHandler,
                     public SelectHandler,
                     public SubmitHandler,
                     public UpdateSelectedHandler {
public:
    struct Entry {
        UiEventKind kind;
        Signal<BaseEventData&> callback;
    };
    // The configured entries, run in order for events of their kind.
    std::vector<Entry> triggers;

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnCancel(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnDrop(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnMove(AxisEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;

private:
    void Run(UiEventKind kind, BaseEventData& eventData);
};

}  // namespace engine
