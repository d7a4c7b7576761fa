// InputSystem: pointer, touch and key state, fed by a backend and read by everyone.
//
// A backend (the SDL window, the headless runner, the script runner, a test) reports raw
// input at any time between frames; the reports are queued and become this frame's input
// in the input stage (stage 2 of Engine::Step), in the order they arrived. The UI event
// system reads FrameEvents() right after, in the same stage.
//
// Positions are screen pixels with the origin at the bottom left. The mouse is pointer
// MouseId; touches use the backend's finger ids (0 and up). With multi-touch off
// (DeviceInfo::multiTouchEnabled) a touch that starts while another is down is dropped
// whole: its down, moves and up never reach anyone.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Math.h"

namespace engine {

enum class PointerEventKind { Down, Move, Up, Scroll };

// One raw report of a pointer, as this frame delivers it.
struct PointerInput {
    PointerEventKind kind = PointerEventKind::Move;
    int pointerId = 0;
    Vec2 position{0.0f};      // screen pixels, origin bottom left
    Vec2 scrollDelta{0.0f};   // wheel steps (Scroll only)
};

class InputSystem : public EngineService {
public:
    static constexpr ServiceSlot Slot = ServiceSlot::Input;
    static constexpr int MouseId = -1;

    explicit InputSystem(Engine& engine);

    // -- backend feed (queued until the next input stage) ---------------------------
    void PointerDown(int pointerId, float x, float y);
    void PointerMove(int pointerId, float x, float y);
    void PointerUp(int pointerId, float x, float y);
    // A wheel or track-pad scroll over the mouse's current position.
    void Scroll(float dx, float dy);
    // A key went down. Names are the backend's key names ("A", "C", "Return", "Escape",
    // "Backspace", "Up", "Down", "Left", "Right"); letters are upper case.
    void KeyDown(std::string_view name);
    // The key went up (same names).
    void KeyUp(std::string_view name);
    // Text typed this frame (UTF-8), for the focused input field.
    void TextInput(std::string_view utf8);

    // -- reads ----------------------------------------------------------------------
    // Last position of the primary pointer (the mouse, or the first touch down).
    Vec2 PointerPosition() const { return pointerPosition_; }
    // The primary pointer's button is held (mouse button or a finger down).
    bool PrimaryButtonHeld() const { return primaryHeld_; }
    // Number of pointers held down now.
    int PointersDown() const { return static_cast<int>(down_.size()); }
    // The key went down during this frame.
    bool KeyPressedThisFrame(std::string_view name) const;
    bool AnyKeyPressedThisFrame() const { return !frameKeys_.empty(); }
    // The key went down in this or an earlier frame and has not gone up before this one.
    bool KeyHeld(std::string_view name) const;
    std::string_view TextThisFrame() const { return frameText_; }
    // This frame's pointer reports, in arrival order (multi-touch filter applied).
    std::span<const PointerInput> FrameEvents() const { return frameEvents_; }

    // What the backend reported for this frame, as it came, before any filter: what a
    // replay must feed again to play the frame the same.
    std::span<const PointerInput> FrameReports() const { return frameReports_; }
    std::span<const std::string> FrameKeysDown() const { return frameKeys_; }
    std::span<const std::string> FrameKeysUp() const { return frameKeyUps_; }

    void InputStage() override;

private:
    bool Accept(const PointerInput& input);

    std::vector<PointerInput> queued_;
    std::vector<PointerInput> frameEvents_;
    std::vector<PointerInput> frameReports_;
    std::vector<std::string> queuedKeys_;
    std::vector<std::string> frameKeys_;
    std::vector<std::string> queuedKeyUps_;
    std::vector<std::string> frameKeyUps_;
    std::vector<std::string> heldKeys_;
    std::string queuedText_;
    std::string frameText_;
    std::vector<int> down_;     // pointers held, in the order they went down
    std::vector<int> dropped_;  // touches refused by the multi-touch filter, still held
    Vec2 pointerPosition_{0.0f};
    bool primaryHeld_ = false;
};

}  // namespace engine
