// EventSystem: turns this frame's pointer and key input into UI events.
//
// For each pointer report it hit-tests the drawn graphics from the top of the drawing
// order down (skipping those whose UI groups let the pointer pass) and sends, to the
// first handler on the hit object or its parents:
//   down      PointerEnter, selection changes, PointerDown (the press), then
//             InitializePotentialDrag to the object that would take a drag
//   move      PointerExit / PointerEnter as the object under the pointer changes; once
//             the pointer has travelled dragThreshold pixels from the press, BeginDrag,
//             then Drag on every move
//   up        PointerUp to the press, PointerClick when released over the pressed
//             object, Drop on the object under it and EndDrag when dragging
//   scroll    Scroll over the object under the mouse
// Keys: arrows send Move, "Return" Submit and "Escape" Cancel to the selected object,
// which also receives UpdateSelected once per frame. A drag taken by another object than
// the press cancels the press: it gets its PointerUp and no click.
//
// The steady frame allocates nothing: pointer records and scratch lists are reused.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/InputSystem.h"
#include "engine/uikit/EventData.h"
#include "engine/uikit/EventHandlers.h"

namespace engine {

class UiSystem;
class Graphic;

class EventSystem {
public:
    explicit EventSystem(UiSystem& ui) : ui_(ui) {}

    float dragThreshold = 10.0f;  // screen pixels of travel before a press becomes a drag
    bool sendNavigationEvents = true;

    SceneObject* Selected() const { return selected_.Get(); }
    // Deselects the old object (Deselect), then selects the new one (Select). Null clears.
    void SetSelected(SceneObject* object);
    // The object under the pointer that last reported, or none.
    SceneObject* Hovered(int pointerId) const;
    // The record of a pointer currently known (held or hovering), or null.
    const PointerEventData* Pointer(int pointerId) const;

    // One frame: the pointer reports, the navigation keys, then UpdateSelected.
    void Process(const InputSystem& input);

    // Delivers an event kind to the first object from `target` up that handles it;
    // returns that object, or null when none does.
    static SceneObject* Bubble(SceneObject* target, UiEventKind kind, BaseEventData& eventData);
    // Delivers to the handlers on `target` only; false when it has none of that kind.
    static bool Execute(SceneObject& target, UiEventKind kind, BaseEventData& eventData);
    // The first object from `target` up that has a handler of `kind`.
    static SceneObject* FindHandler(SceneObject* target, UiEventKind kind);
    // Whether the component's type implements the handler interface of `kind`.
    static bool Handles(Component& component, UiEventKind kind);

private:
    struct PointerRecord {
        PointerEventData data;
        bool inUse = false;
    };
    PointerRecord& RecordFor(int pointerId);
    void Release(PointerRecord& record);
    void PointerDown(PointerRecord& record);
    void PointerMoved(PointerRecord& record);
    void PointerUp(PointerRecord& record);
    void Scroll(PointerRecord& record, Vec2 delta);
    void UpdateHover(PointerRecord& record, SceneObject* target);
    void ProcessKeys(const InputSystem& input);
    void Navigate(MoveDirection direction);

    UiSystem& ui_;
    std::vector<PointerRecord> pointers_;
    Ref<SceneObject> selected_;
    BaseEventData baseData_;
    AxisEventData axisData_;
};

}  // namespace engine
