// SdlInput: SDL's mouse, touch and keyboard events as the input system's reports.
//
// Shared by every host that runs on SDL. Every pointer, mouse or finger, becomes a place in
// the window's drawable pixels with the origin at the bottom left through one mapping; SDL's
// 64-bit finger ids become small ones (0 and up), reused once a finger lifts.
#pragma once

#include <SDL.h>

#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class InputSystem;

class SdlInput {
public:
    // The window's size in the units SDL reports mouse positions in, and its drawable size
    // in pixels, before each batch.
    void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

    // Feeds `event` to `input` when it is a pointer, wheel, key or text event; false
    // for every other kind, which the host handles.
    bool Handle(const SDL_Event& event, InputSystem& input);

private:
    void HandleFinger(const SDL_TouchFingerEvent& event, InputSystem& input);
    Vec2 MouseToScreen(int x, int y) const;
    // A place given as fractions of the window's width and height from its top left.
    Vec2 ToScreen(float x, float y) const;

    int windowWidth_ = 1, windowHeight_ = 1;
    int pixelWidth_ = 1, pixelHeight_ = 1;
    std::vector<std::pair<SDL_FingerID, int>> fingers_;
};

}  // namespace engine
