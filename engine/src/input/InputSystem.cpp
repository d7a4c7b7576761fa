// InputSystem: the queue between the backend and the frame, and the multi-touch filter.
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/platform/DeviceInfo.h"

namespace engine {

namespace {
bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
void Remove(std::vector<int>& ids, int id) {
    std::erase(ids, id);
}
}  // namespace

InputSystem::InputSystem(Engine& engine) : EngineService(engine) {
    // Room for a busy frame of touches so that the steady frame never grows them.
    queued_.reserve(64);
    frameEvents_.reserve(64);
    frameReports_.reserve(64);
    queuedKeys_.reserve(16);
    frameKeys_.reserve(16);
    queuedKeyUps_.reserve(16);
    frameKeyUps_.reserve(16);
    heldKeys_.reserve(16);
    down_.reserve(10);
    dropped_.reserve(10);
}

void InputSystem::PointerDown(int pointerId, float x, float y) {
    queued_.push_back({PointerEventKind::Down, pointerId, {x, y}, {}});
}

void InputSystem::PointerMove(int pointerId, float x, float y) {
    queued_.push_back({PointerEventKind::Move, pointerId, {x, y}, {}});
}

void InputSystem::PointerUp(int pointerId, float x, float y) {
    queued_.push_back({PointerEventKind::Up, pointerId, {x, y}, {}});
}

void InputSystem::Scroll(float dx, float dy) {
    queued_.push_back({PointerEventKind::Scroll, MouseId, {}, {dx, dy}});
}

void InputSystem::KeyDown(std::string_view name) {
    queuedKeys_.emplace_back(name);
}

void InputSystem::KeyUp(std::string_view name) {
    queuedKeyUps_.emplace_back(name);
}

void InputSystem::TextInput(std::string_view utf8) {
    queuedText_.append(utf8);
}

bool InputSystem::KeyPressedThisFrame(std::string_view name) const {
    return std::find(frameKeys_.begin(), frameKeys_.end(), name) != frameKeys_.end();
}

bool InputSystem::KeyHeld(std::string_view name) const {
    return std::find(heldKeys_.begin(), heldKeys_.end(), name) != heldKeys_.end();
}

// Applies one report to the held-pointer state; false when the filter drops it.
bool InputSystem::Accept(const PointerInput& input) {
    const bool touch = input.pointerId != MouseId;
    // The primary pointer is the mouse, or the touch that has been down the longest.
    const bool primary = !touch || down_.empty() || down_.front() == input.pointerId;
    switch (input.kind) {
        case PointerEventKind::Down:
            if (Contains(down_, input.pointerId)) return false;  // a repeated down
            if (touch && !DeviceInfo::Current().multiTouchEnabled && !down_.empty()) {
                if (!Contains(dropped_, input.pointerId)) dropped_.push_back(input.pointerId);
                return false;
            }
            down_.push_back(input.pointerId);
            break;
        case PointerEventKind::Move:
            if (Contains(dropped_, input.pointerId)) return false;
            // A touch that is not down does not exist; the mouse may hover.
            if (touch && !Contains(down_, input.pointerId)) return false;
            break;
        case PointerEventKind::Up:
            if (Contains(dropped_, input.pointerId)) {
                Remove(dropped_, input.pointerId);
                return false;
            }
            if (!Contains(down_, input.pointerId)) return false;
            Remove(down_, input.pointerId);
            break;
        case PointerEventKind::Scroll:
            return true;
    }
    if (primary) pointerPosition_ = input.position;
    primaryHeld_ = !down_.empty();
    return true;
}

void InputSystem::InputStage() {
    frameEvents_.clear();
    std::swap(frameReports_, queued_);
    queued_.clear();
    for (const PointerInput& input : frameReports_) {
        if (Accept(input)) frameEvents_.push_back(input);
    }
    std::swap(frameKeys_, queuedKeys_);
    queuedKeys_.clear();
    // A key that goes down and up within one frame is pressed this frame but not held.
    for (const std::string& key : frameKeys_)
        if (!KeyHeld(key)) heldKeys_.push_back(key);
    std::swap(frameKeyUps_, queuedKeyUps_);
    queuedKeyUps_.clear();
    for (const std::string& key : frameKeyUps_) std::erase(heldKeys_, key);
    std::swap(frameText_, queuedText_);
    queuedText_.clear();
}

}  // namespace engine
