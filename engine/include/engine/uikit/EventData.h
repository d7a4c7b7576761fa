// Event records of the UI event system: what a handler receives.
//
// BaseEventData is the plain UI event (selection, submit, cancel); PointerEventData adds
// the pointer (position, movement, press data); AxisEventData carries a navigation move.
// Positions are screen pixels, origin at the bottom left.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    // A handler took the event; later handlers of the same dispatch may check this.
    void Use() { used_ = true; }
    bool Used() const { return used_; }
    void Reset() { used_ = false; }
    // The object selected when the event was sent (none when nothing is selected).
    Ref<SceneObject> selectedObject;

private:
    bool used_ = false;
};

enum class PointerButton { Left, Right, Middle };

class PointerEventData : public BaseEventData {
public:
    int pointerId = 0;                 // InputSystem::MouseId or a touch id
    PointerButton button = PointerButton::Left;
    Vec2 position{0.0f};               // now, screen pixels
    Vec2 delta{0.0f};                  // movement since the previous report of this pointer
    Vec2 pressPosition{0.0f};          // where the pointer went down
    Vec2 scrollDelta{0.0f};            // wheel steps (scroll events)
    double clickTime = 0.0;            // game seconds of the last click
    int clickCount = 0;                // clicks in a row on the same object
    bool eligibleForClick = false;     // a release now would be a click
    bool dragging = false;             // moved past the drag threshold with a drag handler
    bool pressed = false;              // the pointer is held
    bool useDragThreshold = true;      // a handler of InitializePotentialDrag may turn it off
    Ref<SceneObject> pointerEnter;     // the object under the pointer (innermost)
    Ref<SceneObject> pointerPress;     // the object that took the press (its press handler)
    Ref<SceneObject> rawPointerPress;  // the object hit when the pointer went down
    Ref<SceneObject> pointerDrag;      // the object that takes the drag events
    Ref<SceneObject> pointerCurrentRaycast;  // the object hit by the latest hit test
};

enum class MoveDirection { Left, Up, Right, Down, None };

class AxisEventData : public BaseEventData {
public:
    Vec2 moveVector{0.0f};
    MoveDirection moveDir = MoveDirection::None;
};

}  // namespace engine
