// bare_sdl_page: the least a web page built on SDL does: open a WebGL 2 context on its
// canvas and present one cleared frame. The web benchmark times the game's start against it.
#include <SDL.h>
#include <emscripten.h>

#include <GLES3/gl3.h>

#include <cstdio>

namespace {
SDL_Window* window = nullptr;

void Frame() {
    glClearColor(0.5f, 0.7f, 0.9f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    EM_ASM({ window.firstFrameAt = performance.now(); });
    emscripten_cancel_main_loop();
}
}  // namespace

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_sdl_page: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960, SDL_WINDOW_OPENGL);
    if (!window || !SDL_GL_CreateContext(window)) {
        std::fprintf(stderr, "bare_sdl_page: %s\n", SDL_GetError());
        return 1;
    }
    emscripten_set_main_loop(&Frame, 0, false);
    return 0;
}
