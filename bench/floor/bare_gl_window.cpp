// bare_gl_window: the least a windowed SDL game does before its first frame: open a
// window with an OpenGL 3.3 core context, clear it (top and bottom halves in two
// colours, so that the frame is told from an empty window) and present it once. It then
// waits until it is asked to quit. The window benchmark times it as the floor under the
// game's first frame.
#include <SDL.h>

#include <cstdio>

namespace {

using ClearColor = void (*)(float, float, float, float);
using Clear = void (*)(unsigned);
using Scissor = void (*)(int, int, int, int);
using Enable = void (*)(unsigned);

constexpr unsigned ColorBufferBit = 0x4000;  // GL_COLOR_BUFFER_BIT
constexpr unsigned ScissorTest = 0x0C11;     // GL_SCISSOR_TEST
constexpr int Width = 540;                   // the game's window, in screen points
constexpr int Height = 960;

int Fail(const char* what) {
    std::fprintf(stderr, "bare_gl_window: %s: %s\n", what, SDL_GetError());
    return 1;
}

}  // namespace

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail("cannot start SDL's video");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("bare_gl_window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          Width, Height, SDL_WINDOW_OPENGL);
    if (!window) return Fail("cannot open a window");
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return Fail("cannot create an OpenGL 3.3 core context");
    const auto clearColor = reinterpret_cast<ClearColor>(SDL_GL_GetProcAddress("glClearColor"));
    const auto clear = reinterpret_cast<Clear>(SDL_GL_GetProcAddress("glClear"));
    const auto scissor = reinterpret_cast<Scissor>(SDL_GL_GetProcAddress("glScissor"));
    const auto enable = reinterpret_cast<Enable>(SDL_GL_GetProcAddress("glEnable"));
    if (!clearColor || !clear || !scissor || !enable) return Fail("no GL entry points");

    int pixelWidth = 0, pixelHeight = 0;
    SDL_GL_GetDrawableSize(window, &pixelWidth, &pixelHeight);
    clearColor(0.55f, 0.78f, 0.95f, 1.0f);
    clear(ColorBufferBit);
    enable(ScissorTest);
    scissor(0, 0, pixelWidth, pixelHeight / 2);
    clearColor(0.95f, 0.55f, 0.2f, 1.0f);
    clear(ColorBufferBit);
    SDL_GL_SwapWindow(window);

    SDL_Event event;
    while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
