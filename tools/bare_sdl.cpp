// bare_sdl: the least a program built on SDL does: start its video system with the
// dummy driver and quit. Benchmarks time it as the floor under the game's start-up.
#include <SDL.h>

#include <cstdio>

int main(int, char**) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Quit();
    return 0;
}
