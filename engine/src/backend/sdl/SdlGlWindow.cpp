/*
 * Opens SDL, text, window and GL context one step at a time and records each success, so the
 * destructor closes just what was opened, wherever start-up stopped.
 */
#include "SdlGlWindow.h"

#include <utility>

#include "SdlExtensions.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderWorld.h"

namespace engine {

SdlGlWindow::~SdlGlWindow() {
    // RenderWorld holds a plain pointer, so it is cleared before the renderer dies.
    if (renderer_) engine_.Service<RenderWorld>().SetRenderer(nullptr);
    renderer_.reset();  // its GL objects go while the context is current
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // Ttf() returns the library StartText already used, so it isn't null here.
    if (textStarted_) sdl::Ttf()->Quit();
    if (videoStarted_) SDL_Quit();
}

bool SdlGlWindow::StartVideo() {
    videoStarted_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    return videoStarted_;
}

bool SdlGlWindow::StartText() {
    textStarted_ = sdl::Ttf()->Init() == 0;
    return textStarted_;
}

bool SdlGlWindow::OpenWindow(const char* title, int x, int y, int width, int height, Uint32 flags) {
    window_ = SDL_CreateWindow(title, x, y, width, height, flags);
    return window_ != nullptr;
}

bool SdlGlWindow::CreateContext() {
    context_ = SDL_GL_CreateContext(window_);
    return context_ != nullptr;
}

void SdlGlWindow::UseRenderer(std::unique_ptr<GlRenderer> renderer) {
    renderer_ = std::move(renderer);
    // Reads the member, since the parameter is empty after the move.
    engine_.Service<RenderWorld>().SetRenderer(renderer_.get());
}

}  // namespace engine
