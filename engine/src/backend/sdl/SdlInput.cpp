// SdlInput: event translation; the hosts keep window events and their own keys.
#include "SdlInput.h"

#include <algorithm>

#include "engine/input/InputSystem.h"

namespace engine {

// The window sizes are divisors in MouseToScreen, so a size of 0 is raised to 1.
void SdlInput::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    windowWidth_ = std::max(windowWidth, 1);
    windowHeight_ = std::max(windowHeight, 1);
    pixelWidth_ = std::max(pixelWidth, 1);
    pixelHeight_ = std::max(pixelHeight, 1);
}

// True means the event belongs here, even when nothing was passed on, as for an ignored key repeat
// or the right mouse button.
bool SdlInput::Handle(const SDL_Event& event, InputSystem& input) {
    switch (event.type) {
    case SDL_KEYDOWN: {
        // Held keys repeat only where repetition means something: deleting text.
        if (event.key.repeat && event.key.keysym.sym != SDLK_BACKSPACE) return true;
        const char* name = SDL_GetKeyName(event.key.keysym.sym);
        // SDL gives an empty string for a key without a name; such keys are not reported.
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
        // SDL also turns touches into mouse events marked SDL_TOUCH_MOUSEID. HandleFinger reports
        // those touches already, so taking both would count each twice.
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
        // A move or lift of a finger whose touch-down was not seen here has no id to report under,
        // so it is dropped.
        if (event.type != SDL_FINGERDOWN) return;
        // Takes the lowest id not in use: with fingers on 0 and 2, the next one gets 1.
        int id = 0;
        while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
        it = fingers_.insert(fingers_.end(), {event.fingerId, id});
    }
    const Vec2 p = ToScreen(event.x, event.y);
    const int id = it->second;
    if (event.type == SDL_FINGERDOWN) input.PointerDown(id, p.x, p.y);
    else if (event.type == SDL_FINGERMOTION) input.PointerMove(id, p.x, p.y);
    else {
        // The lift is reported while the entry still exists; erasing it then frees the id for the
        // next finger.
        input.PointerUp(id, p.x, p.y);
        fingers_.erase(it);
    }
}

// In an 800 by 600 window with 1600 by 1200 pixels, the unit (0, 0) at the top left becomes the
// place (1, 1199).
Vec2 SdlInput::MouseToScreen(int x, int y) const {
    // The centre of the window unit the mouse is in.
    return ToScreen((static_cast<float>(x) + 0.5f) / static_cast<float>(windowWidth_),
                    (static_cast<float>(y) + 0.5f) / static_cast<float>(windowHeight_));
}

// Flips y, because SDL counts down from the top: a y of 0.25 on 1200 pixels becomes 900.
Vec2 SdlInput::ToScreen(float x, float y) const {
    // Window units and drawable pixels differ on high-DPI screens and wherever the window is
    // shown larger or smaller than it was opened, as a page's canvas is.
    return {x * static_cast<float>(pixelWidth_), (1.0f - y) * static_cast<float>(pixelHeight_)};
}

}  // namespace engine
