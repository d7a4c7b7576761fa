// SdlInput: event translation; the hosts keep window events and their own keys.
#include "SdlInput.h"

#include <algorithm>

#include "engine/input/InputSystem.h"

namespace engine {

// Turns SDL events into pointer, key, text and scroll reports for the input system. SetSizes
// stores the sizes that MouseToScreen and HandleFinger scale by, so it has to run before events go
// to Handle; raising each size to at least 1 keeps a zero-sized window from causing a division by
// zero. Handle sorts events by type and passes touches to HandleFinger, whose finger table lasts
// from one event to the next.
void SdlInput::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    windowWidth_ = std::max(windowWidth, 1);
    windowHeight_ = std::max(windowHeight, 1);
    pixelWidth_ = std::max(pixelWidth, 1);
    pixelHeight_ = std::max(pixelHeight, 1);
}

bool SdlInput::Handle(const SDL_Event& event, InputSystem& input) {
    switch (event.type) {
    case SDL_KEYDOWN: {
        // Held keys repeat only where repetition means something: deleting text.
        if (event.key.repeat && event.key.keysym.sym != SDLK_BACKSPACE) return true;
        const char* name = SDL_GetKeyName(event.key.keysym.sym);
        // SDL gives an empty name for a key it cannot name; such a key is not reported.
        if (name && *name) input.KeyDown(name);
        return true;
    }
    case SDL_KEYUP: {
        const char* name = SDL_GetKeyName(event.key.keysym.sym);
        if (name && *name) input.KeyUp(name);
        return true;
    }
    case SDL_TEXTINPUT: input.TextInput(event.text.text); return true;
    case SDL_MOUSEMOTION:
        // SDL can also send a touch as mouse events under this id; they are dropped because the
        // finger events already report it.
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            const Vec2 p = MouseToScreen(event.motion.x, event.motion.y);
            input.PointerMove(InputSystem::MouseId, p.x, p.y);
        }
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            const Vec2 p = MouseToScreen(event.button.x, event.button.y);
            if (event.type == SDL_MOUSEBUTTONDOWN) input.PointerDown(InputSystem::MouseId, p.x, p.y);
            else input.PointerUp(InputSystem::MouseId, p.x, p.y);
        }
        return true;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID) input.Scroll(event.wheel.preciseX, event.wheel.preciseY);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: HandleFinger(event.tfinger, input); return true;
    default: return false;
    }
}

void SdlInput::HandleFinger(const SDL_TouchFingerEvent& event, InputSystem& input) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.first == event.fingerId; });
    if (it == fingers_.end()) {
        if (event.type != SDL_FINGERDOWN) return;
        // Takes the lowest id not in use: with 0 and 2 held, the new finger gets 1.
        int id = 0;
        while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
        it = fingers_.insert(fingers_.end(), {event.fingerId, id});
    }
    const float x = event.x * static_cast<float>(pixelWidth_);
    // Finger coordinates are fractions measured from the top: y 0.25 on 800 pixels gives 600 from
    // the bottom.
    const float y = (1.0f - event.y) * static_cast<float>(pixelHeight_);
    const int id = it->second;
    if (event.type == SDL_FINGERDOWN) input.PointerDown(id, x, y);
    else if (event.type == SDL_FINGERMOTION) input.PointerMove(id, x, y);
    else {
        input.PointerUp(id, x, y);
        fingers_.erase(it);
    }
}

Vec2 SdlInput::MouseToScreen(int x, int y) const {
    // Window points to drawable pixels (they differ on high-DPI screens), origin moved
    // to the bottom left.
    const float sx = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
    const float sy = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
    // The half aims at the point's centre: with 600 points over 1200 pixels, y 0 becomes 1199 and
    // y 599 becomes 1.
    return {(static_cast<float>(x) + 0.5f) * sx, (static_cast<float>(windowHeight_ - y) - 0.5f) * sy};
}

}  // namespace engine
