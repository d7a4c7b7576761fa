// EventSystem: hit tests, the press / drag / click state of each pointer, and routing.
//
// [SECTION] routing table   one entry per event kind: find and call its handlers
// [SECTION] routing         bubble up the parents, execute on one object
// [SECTION] selection
// [SECTION] pointers        down, move, up, scroll, enter and exit
// [SECTION] keys            navigation, submit, cancel, update-selected
#include "engine/uikit/EventSystem.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/FaultBoundary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/uikit/Graphic.h"
#include "engine/uikit/UiSystem.h"

namespace engine {

// -- [SECTION] routing table ----------------------------------------------------------

namespace {

// Two presses closer than this count as a double click (clickCount 2).
constexpr double MultiClickSeconds = 0.3;

// One row of the routing table. Plain function pointers hide the handler and record types, so the
// routing code can treat the kinds alike.
struct Route {
    UiEventKind kind;
    // Where the kind's handler interface lies in `component`, as a byte offset from its
    // Component part; none when its type does not handle the kind.
    std::optional<std::ptrdiff_t> (*find)(Component&);
    bool (*has)(const SceneObject&);
    bool (*run)(SceneObject&, BaseEventData&);
};

// What each type of component handles, by the type it was made as: worked out by casting
// the first component of each type, then only read. A handler interface is a base of the
// complete type, so it lies at the same offset in every component of that type.
struct TypeHandlers {
    // Tells a type not yet looked at from one that handles nothing, whose kinds are 0 as well.
    bool known = false;
    std::uint32_t kinds = 0;  // a bit per event kind
    // Valid only where the kind's bit is set: 0 is the filler for the others, but can also be a
    // real offset.
    std::array<std::ptrdiff_t, UiEventKindCount> offsets{};
};

// Declared ahead because RouteOf needs it, while its body reads Routes, which is built from
// RouteOf.
const TypeHandlers& HandlersOf(Component& component);

template <UiEventKind Kind, class Handler, class Data, void (Handler::*Method)(Data&)>
struct RouteOf {
    // The dynamic_cast goes sideways from Component to an unrelated base, which is slow, so
    // HandlersOf keeps the result per type. The distance is signed, since the handler part may lie
    // before the Component part.
    static std::optional<std::ptrdiff_t> Find(Component& component) {
        auto* handler = dynamic_cast<Handler*>(&component);
        if (!handler) return std::nullopt;
        return reinterpret_cast<char*>(handler) - reinterpret_cast<char*>(&component);
    }
    // Does not check that the type handles the kind. Call it only after Handles said so, as Run
    // does; otherwise the filler offset would turn the component's own address into a handler.
    static Handler& HandlerIn(Component& component) {
        const std::ptrdiff_t offset = HandlersOf(component).offsets[static_cast<size_t>(Kind)];
        return *reinterpret_cast<Handler*>(reinterpret_cast<char*>(&component) + offset);
    }
    static bool Has(const SceneObject& object) {
        for (const auto& component : object.Components()) {
            if (component->IsAlive() && component->IsActiveAndEnabled() && EventSystem::Handles(*component, Kind))
                return true;
        }
        return false;
    }
    // By index with the count taken first: a handler may add components to the object.
    static bool Run(SceneObject& object, BaseEventData& eventData) {
        // The kind fixes the record type; the event system never mixes them.
        Data& data = static_cast<Data&>(eventData);
        bool ran = false;
        const auto& components = object.Components();
        // Components added by a handler during this event lie past the count and do not receive
        // it.
        const size_t count = components.size();
        for (size_t i = 0; i < count; ++i) {
            Component* component = components[i].get();
            // Checked right before each call and not once up front, so a component that an earlier
            // handler disabled or killed is skipped.
            if (!component->IsAlive() || !component->IsActiveAndEnabled() || !EventSystem::Handles(*component, Kind))
                continue;
            Handler& handler = HandlerIn(*component);
            InvokeCallback({"UI handler", component}, [&] { (handler.*Method)(data); });
            // Means that a handler was called, not that it made use of the event.
            ran = true;
        }
        return ran;
    }
    static constexpr Route route{Kind, &Find, &Has, &Run};
};

// In the order of UiEventKind.
constexpr std::array<Route, UiEventKindCount> Routes{
    RouteOf<UiEventKind::BeginDrag, BeginDragHandler, PointerEventData, &BeginDragHandler::OnBeginDrag>::route,
    RouteOf<UiEventKind::Cancel, CancelHandler, BaseEventData, &CancelHandler::OnCancel>::route,
    RouteOf<UiEventKind::Deselect, DeselectHandler, BaseEventData, &DeselectHandler::OnDeselect>::route,
    RouteOf<UiEventKind::Drag, DragHandler, PointerEventData, &DragHandler::OnDrag>::route,
    RouteOf<UiEventKind::Drop, DropHandler, PointerEventData, &DropHandler::OnDrop>::route,
    RouteOf<UiEventKind::EndDrag, EndDragHandler, PointerEventData, &EndDragHandler::OnEndDrag>::route,
    RouteOf<UiEventKind::InitializePotentialDrag, InitializePotentialDragHandler, PointerEventData,
            &InitializePotentialDragHandler::OnInitializePotentialDrag>::route,
    RouteOf<UiEventKind::Move, MoveHandler, AxisEventData, &MoveHandler::OnMove>::route,
    RouteOf<UiEventKind::PointerClick, PointerClickHandler, PointerEventData, &PointerClickHandler::OnPointerClick>::route,
    RouteOf<UiEventKind::PointerDown, PointerDownHandler, PointerEventData, &PointerDownHandler::OnPointerDown>::route,
    RouteOf<UiEventKind::PointerEnter, PointerEnterHandler, PointerEventData, &PointerEnterHandler::OnPointerEnter>::route,
    RouteOf<UiEventKind::PointerExit, PointerExitHandler, PointerEventData, &PointerExitHandler::OnPointerExit>::route,
    RouteOf<UiEventKind::PointerUp, PointerUpHandler, PointerEventData, &PointerUpHandler::OnPointerUp>::route,
    RouteOf<UiEventKind::Scroll, ScrollHandler, PointerEventData, &ScrollHandler::OnScroll>::route,
    RouteOf<UiEventKind::Select, SelectHandler, BaseEventData, &SelectHandler::OnSelect>::route,
    RouteOf<UiEventKind::Submit, SubmitHandler, BaseEventData, &SubmitHandler::OnSubmit>::route,
    RouteOf<UiEventKind::UpdateSelected, UpdateSelectedHandler, BaseEventData, &UpdateSelectedHandler::OnUpdateSelected>::route,
};

// Evaluated at compile time: a route in the wrong place stops the build instead of calling another
// kind's handler with the wrong record type. A missing route fails too, as the array fills up with
// zeroed rows whose kind is 0.
constexpr bool InKindOrder() {
    for (size_t k = 0; k < Routes.size(); ++k)
        if (static_cast<size_t>(Routes[k].kind) != k) return false;
    return true;
}
static_assert(InKindOrder(), "the routes follow UiEventKind: a component's handler bits index them");

const Route& RouteFor(UiEventKind kind) { return Routes[static_cast<size_t>(kind)]; }

// The returned reference points into byType, which a later call may grow and so move. Callers read
// what they need at once and do not keep it.
const TypeHandlers& HandlersOf(Component& component) {
    static std::vector<TypeHandlers> byType;
    const std::size_t type = component.MadeAsType();
    // Types are looked at in the order they turn up: type 7 arriving at a table of 3 grows it to
    // 8, and the entries between stay unknown until their turn.
    if (type >= byType.size()) byType.resize(type + 1);
    TypeHandlers& handlers = byType[type];
    if (!handlers.known) {
        handlers.known = true;
        for (size_t k = 0; k < Routes.size(); ++k) {
            if (const std::optional<std::ptrdiff_t> offset = Routes[k].find(component)) {
                // One bit per route in 32 bits: route 3 sets the value 8. More than 32 kinds would
                // need a wider field.
                handlers.kinds |= 1u << k;
                handlers.offsets[k] = *offset;
            }
        }
    }
    return handlers;
}

// `object` is `other` or one of its parents.
bool Contains(const SceneObject& object, const SceneObject* other) {
    // A null `other` lies in nothing, so UpdateHover climbs to the root when the pointer comes
    // from or goes to empty space.
    return other && (&object == other || other->GetTransform().IsChildOf(object.GetTransform()));
}

}  // namespace

// -- [SECTION] routing ----------------------------------------------------------------

bool EventSystem::Handles(Component& component, UiEventKind kind) {
    return (HandlersOf(component).kinds >> static_cast<int>(kind) & 1u) != 0;
}

// Reaches this one object and does not climb. False when it is dead, inactive or has no enabled
// handler for the kind.
bool EventSystem::Execute(SceneObject& target, UiEventKind kind, BaseEventData& eventData) {
    if (!target.IsAlive() || !target.ActiveInHierarchy()) return false;
    return RouteFor(kind).run(target, eventData);
}

// Gives the nearest object, from the target upwards, that could take the event, and calls nothing.
// Dead or inactive objects are passed over without ending the climb.
SceneObject* EventSystem::FindHandler(SceneObject* target, UiEventKind kind) {
    if (!target) return nullptr;
    for (Transform* t = &target->GetTransform(); t; t = t->Parent()) {
        SceneObject& object = t->GetSceneObject();
        if (object.IsAlive() && object.ActiveInHierarchy() && RouteFor(kind).has(object)) return &object;
    }
    return nullptr;
}

// Only the nearest handling object gets the event; its parents do not hear of it. The object is
// returned so that PointerDown can remember it as the pressed one.
SceneObject* EventSystem::Bubble(SceneObject* target, UiEventKind kind, BaseEventData& eventData) {
    SceneObject* handler = FindHandler(target, kind);
    if (handler) Execute(*handler, kind, eventData);
    return handler;
}

// -- [SECTION] selection --------------------------------------------------------------

void EventSystem::SetSelected(SceneObject* object) {
    SceneObject* previous = selected_.Get();
    if (previous == object) return;
    // Set first, so that a handler asking for the selection sees the new one.
    selected_ = Ref<SceneObject>(object);
    if (previous) {
        // The record is shared by the selection and key events, and a handler may have used it
        // through a nested SetSelected, so it is filled anew before each event.
        baseData_.Reset();
        baseData_.selectedObject = selected_;
        Execute(*previous, UiEventKind::Deselect, baseData_);
    }
    // The Deselect handler may itself have selected something else. That nested call has already
    // sent its own Select, so this older request must not send another.
    if (object && selected_.Get() == object) {
        baseData_.Reset();
        baseData_.selectedObject = selected_;
        Execute(*object, UiEventKind::Select, baseData_);
    }
}

// -- [SECTION] pointers ---------------------------------------------------------------

SceneObject* EventSystem::Hovered(int pointerId) const {
    const PointerEventData* data = Pointer(pointerId);
    return data ? data->pointerEnter.Get() : nullptr;
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
    for (const PointerRecord& record : pointers_) {
        if (record.inUse && record.data.pointerId == pointerId) return &record.data;
    }
    return nullptr;
}

// Gives the pointer's record in use, else the first free one, else a new one. A record taken over
// starts from default data, so nothing of its former pointer shows through.
EventSystem::PointerRecord& EventSystem::RecordFor(int pointerId) {
    PointerRecord* free = nullptr;
    for (PointerRecord& record : pointers_) {
        if (record.inUse && record.data.pointerId == pointerId) return record;
        if (!record.inUse && !free) free = &record;
    }
    if (!free) free = &pointers_.emplace_back();
    free->inUse = true;
    free->data = PointerEventData{};
    free->data.pointerId = pointerId;
    return *free;
}

void EventSystem::Release(PointerRecord& record) {
    record.inUse = false;
    record.data = PointerEventData{};
}

// Objects above both the old and the new target hear nothing. Going from C (in B, in A) to D (in
// A) exits C, then B, and enters D; A stays entered.
void EventSystem::UpdateHover(PointerRecord& record, SceneObject* target) {
    PointerEventData& data = record.data;
    SceneObject* previous = data.pointerEnter.Get();
    if (previous == target) return;
    // Exit every object left (up to the first one still under the pointer) ...
    for (Transform* t = previous ? &previous->GetTransform() : nullptr; t; t = t->Parent()) {
        SceneObject& object = t->GetSceneObject();
        // Once an object contains the new target, so do its parents, and the climb can stop here.
        if (Contains(object, target)) break;
        Execute(object, UiEventKind::PointerExit, data);
    }
    // Changed between the two walks: exit handlers still read the old target here, enter handlers
    // the new one.
    data.pointerEnter = Ref<SceneObject>(target);
    // ... then enter every object newly under it, innermost first.
    for (Transform* t = target ? &target->GetTransform() : nullptr; t; t = t->Parent()) {
        SceneObject& object = t->GetSceneObject();
        if (Contains(object, previous)) break;
        Execute(object, UiEventKind::PointerEnter, data);
    }
}

void EventSystem::PointerDown(PointerRecord& record) {
    PointerEventData& data = record.data;
    SceneObject* hit = data.pointerCurrentRaycast.Get();
    UpdateHover(record, hit);

    data.pressed = true;
    data.pressPosition = data.position;
    // Process worked out a delta from the last known position; the jump to where a finger lands is
    // not a movement, so it is dropped.
    data.delta = Vec2(0.0f);
    data.eligibleForClick = true;
    data.dragging = false;
    // Set back on each press, before InitializePotentialDrag is sent: a handler of that event can
    // clear it to make the drag begin on the next move.
    data.useDragThreshold = true;

    // Pressing anything but the selection (or what would select itself) deselects it.
    if (FindHandler(hit, UiEventKind::Select) != selected_.Get()) SetSelected(nullptr);
    // Read again, since Process filled it in before the selection could change just above.
    data.selectedObject = selected_;

    SceneObject* press = Bubble(hit, UiEventKind::PointerDown, data);
    // With no PointerDown handler, the object that would take the click counts as pressed, so that
    // PointerUp can find it again.
    if (!press) press = FindHandler(hit, UiEventKind::PointerClick);
    const double now = Time::Seconds();
    if (press && press == data.pointerPress.Get() && now - data.clickTime < MultiClickSeconds) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = Ref<SceneObject>(press);
    data.rawPointerPress = Ref<SceneObject>(hit);

    // The drag target is chosen on the press and may be a different object from the pressed one,
    // such as a parent. PointerMoved sorts out which of the two keeps the pointer.
    SceneObject* drag = FindHandler(hit, UiEventKind::Drag);
    data.pointerDrag = Ref<SceneObject>(drag);
    if (drag) Execute(*drag, UiEventKind::InitializePotentialDrag, data);
}

void EventSystem::PointerMoved(PointerRecord& record) {
    PointerEventData& data = record.data;
    UpdateHover(record, data.pointerCurrentRaycast.Get());
    SceneObject* drag = data.pointerDrag.Get();
    if (!data.pressed || !drag) return;
    if (!data.dragging) {
        const Vec2 travel = data.position - data.pressPosition;
        // Compares squares to save the root. With a threshold of 10, a travel of (6, 8) gives 100
        // and starts the drag; (6, 7) gives 85 and does not.
        const bool far = glm::dot(travel, travel) >= dragThreshold * dragThreshold;
        if (data.useDragThreshold && !far) return;
        Execute(*drag, UiEventKind::BeginDrag, data);
        // Set after BeginDrag, whose handlers therefore still read false. From here on moves skip
        // the threshold, even when the pointer comes back to where it was pressed.
        data.dragging = true;
        // Another object took the drag: the press is over, with no click.
        if (SceneObject* press = data.pointerPress.Get(); press && press != drag) {
            Execute(*press, UiEventKind::PointerUp, data);
            data.eligibleForClick = false;
            data.pointerPress.Reset();
            data.rawPointerPress.Reset();
        }
    }
    // Read again because the handlers above may have changed or destroyed the drag target. The
    // move that begins a drag also sends its first Drag.
    if (SceneObject* dragging = data.pointerDrag.Get()) Execute(*dragging, UiEventKind::Drag, data);
}

// Handlers run in a fixed order: PointerUp, PointerClick, Drop, EndDrag. The press state is
// cleared only after them, so they can still read it.
void EventSystem::PointerUp(PointerRecord& record) {
    PointerEventData& data = record.data;
    SceneObject* hit = data.pointerCurrentRaycast.Get();
    if (SceneObject* press = data.pointerPress.Get()) {
        Execute(*press, UiEventKind::PointerUp, data);
        // The click needs the release to lead to the same click handler as the press: pressing one
        // child of a button and releasing over another still clicks, releasing outside does not.
        if (data.eligibleForClick && FindHandler(hit, UiEventKind::PointerClick) == press)
            Execute(*press, UiEventKind::PointerClick, data);
    }
    if (data.dragging) {
        // Drop goes to what lies under the pointer, EndDrag to the object being dragged, so the
        // receiver acts before the drag is closed.
        Bubble(hit, UiEventKind::Drop, data);
        if (SceneObject* drag = data.pointerDrag.Get()) Execute(*drag, UiEventKind::EndDrag, data);
    }
    data.pressed = false;
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.pointerDrag.Reset();

    if (data.pointerId == InputSystem::MouseId) {
        UpdateHover(record, hit);
    } else {
        // A lifted finger is over nothing.
        UpdateHover(record, nullptr);
        // Comes after the hover update, whose exit handlers still read this record.
        Release(record);
    }
}

void EventSystem::Scroll(PointerRecord& record, Vec2 delta) {
    PointerEventData& data = record.data;
    data.scrollDelta = delta;
    Bubble(data.pointerCurrentRaycast.Get(), UiEventKind::Scroll, data);
    // The amount belongs to this one event; left in place, later events of the pointer would show
    // it too.
    data.scrollDelta = Vec2(0.0f);
}

// -- [SECTION] keys -------------------------------------------------------------------

void EventSystem::Navigate(MoveDirection direction) {
    SceneObject* selected = selected_.Get();
    if (!selected) return;
    // Indexed by the value of MoveDirection, so the order here has to follow that enum.
    static constexpr std::array<Vec2, 4> Vectors{Vec2(-1, 0), Vec2(0, 1), Vec2(1, 0), Vec2(0, -1)};
    axisData_.Reset();
    axisData_.selectedObject = selected_;
    axisData_.moveDir = direction;
    axisData_.moveVector = Vectors[static_cast<size_t>(direction)];
    // Sent to the selected object only, without climbing. The selection changes only if a handler
    // changes it.
    Execute(*selected, UiEventKind::Move, axisData_);
}

void EventSystem::ProcessKeys(const InputSystem& input) {
    if (!sendNavigationEvents || !input.AnyKeyPressedThisFrame()) return;
    static constexpr std::array<std::pair<std::string_view, MoveDirection>, 4> Arrows{{
        {"Left", MoveDirection::Left}, {"Up", MoveDirection::Up},
        {"Right", MoveDirection::Right}, {"Down", MoveDirection::Down},
    }};
    for (const auto& [key, direction] : Arrows) {
        // Navigate reads the selection anew, so with two arrows pressed in one frame the second
        // goes to whatever the first left selected.
        if (input.KeyPressedThisFrame(key)) Navigate(direction);
    }
    static constexpr std::array<std::pair<std::string_view, UiEventKind>, 2> Actions{{
        {"Return", UiEventKind::Submit}, {"Escape", UiEventKind::Cancel},
    }};
    for (const auto& [key, kind] : Actions) {
        // Read for each key: if the Submit handler clears or moves the selection, Cancel in the
        // same frame follows it.
        SceneObject* selected = selected_.Get();
        if (!selected || !input.KeyPressedThisFrame(key)) continue;
        baseData_.Reset();
        baseData_.selectedObject = selected_;
        Execute(*selected, kind, baseData_);
    }
}

// Handles the frame's pointer reports in the order given, then the keys, then UpdateSelected, so
// keys act on the selection the pointers left.
void EventSystem::Process(const InputSystem& input) {
    for (const PointerInput& report : input.FrameEvents()) {
        const bool mouse = report.pointerId == InputSystem::MouseId;
        // A touch that is neither going down nor known is stale: nothing to say about it.
        if (!mouse && report.kind != PointerEventKind::Down && !Pointer(report.pointerId)) continue;
        PointerRecord& record = RecordFor(report.pointerId);
        PointerEventData& data = record.data;
        // Has to leave the position and the press state alone: the delta below is measured from
        // the old position, and a press spans many reports.
        data.Reset();
        data.selectedObject = selected_;
        // A scroll report changes neither position nor delta, and is tested at the last known
        // position. A move from (100, 50) to (110, 45) gives a delta of (10, -5).
        if (report.kind != PointerEventKind::Scroll) {
            data.delta = report.position - data.position;
            data.position = report.position;
        }
        // Tested anew for each report, since handlers of the one before may have moved or removed
        // what was hit.
        const Graphic* hit = ui_.Raycast(data.position);
        data.pointerCurrentRaycast = Ref<SceneObject>(hit ? &hit->GetSceneObject() : nullptr);
        switch (report.kind) {
            case PointerEventKind::Down: PointerDown(record); break;
            case PointerEventKind::Move: PointerMoved(record); break;
            case PointerEventKind::Up: PointerUp(record); break;
            case PointerEventKind::Scroll: Scroll(record, report.scrollDelta); break;
        }
    }
    ProcessKeys(input);
    // Runs on each call while something is selected, even without input or with navigation events
    // turned off.
    if (SceneObject* selected = selected_.Get()) {
        baseData_.Reset();
        baseData_.selectedObject = selected_;
        Execute(*selected, UiEventKind::UpdateSelected, baseData_);
    }
}

}  // namespace engine
