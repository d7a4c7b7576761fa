// SdlGlWindow: what an SDL host opens before its first frame (SDL's video, SDL2_ttf, one
// window with its GL context, and the renderer that draws into it, as the engine's) and
// closes again in reverse order. Each step is taken by the host, which says why one failed.
#pragma once

#include <SDL.h>

#include <memory>

#include "GlRenderer.h"

namespace engine {

class Engine;

class SdlGlWindow {
public:
    explicit SdlGlWindow(Engine& engine) : engine_(engine) {}
    ~SdlGlWindow();
    SdlGlWindow(const SdlGlWindow&) = delete;
    SdlGlWindow& operator=(const SdlGlWindow&) = delete;

    // SDL's video and events; false with SDL_GetError() set.
    bool StartVideo();
    // SDL2_ttf; false with TTF_GetError() set. Its library must have been found.
    bool StartText();
    // The window, then its context, with the GL attributes the host has set; false with
    // SDL_GetError() set.
    bool OpenWindow(const char* title, int x, int y, int width, int height, Uint32 flags);
    bool CreateContext();
    // Draws the engine's frames from now on; the window keeps it until it closes.
    void UseRenderer(std::unique_ptr<GlRenderer> renderer);

    SDL_Window* Window() const { return window_; }
    // Null until UseRenderer.
    GlRenderer* Renderer() const { return renderer_.get(); }

private:
    Engine& engine_;
    bool videoStarted_ = false;
    bool textStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
};

}  // namespace engine
