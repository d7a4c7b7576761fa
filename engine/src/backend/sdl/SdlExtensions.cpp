/*
 * Hands out SDL2_mixer and SDL2_ttf as tables of function pointers, with one of two
 * implementations chosen by __EMSCRIPTEN__. In the browser build the tables hold the linked
 * functions and `error` is never written. Elsewhere Mixer and Ttf each give Open a library name
 * and a lambda; Open loads the library, and the lambda fills the table one Symbol call at a time.
 * The outcome, a table or the reason for failure, stays in statics until the process ends, so
 * callers free nothing.
 */
#include "SdlExtensions.h"

#if defined(__EMSCRIPTEN__)

namespace engine::sdl {

// The browser build links both libraries into the program, and a page has no start-up
// cost to save: nothing to open.
const MixerLibrary* Mixer(std::string*) {
    // The entries are matched to the fields of MixerLibrary by position. Neighbours such as
    // Mix_Pause and Mix_Resume have the same type, so a swapped pair would still compile.
    static const MixerLibrary api{&Mix_Init,        &Mix_Quit,       &Mix_OpenAudio,   &Mix_CloseAudio,
                                  &Mix_AllocateChannels, &Mix_LoadWAV_RW, &Mix_FreeChunk, &Mix_PlayChannelTimed,
                                  &Mix_HaltChannel, &Mix_Playing,    &Mix_Volume,      &Mix_Pause,
                                  &Mix_Resume,      &Mix_LoadMUS_RW, &Mix_FreeMusic,   &Mix_PlayMusic,
                                  &Mix_HaltMusic,   &Mix_PlayingMusic, &Mix_VolumeMusic, &Mix_PauseMusic,
                                  &Mix_ResumeMusic};
    return &api;
}

const TtfLibrary* Ttf(std::string*) {
    static const TtfLibrary api{&TTF_Init,        &TTF_Quit, &TTF_OpenFontRW, &TTF_CloseFont, &TTF_SetFontWrappedAlign,
                                &TTF_RenderUTF8_Blended_Wrapped, &TTF_GlyphIsProvided32};
    return &api;
}

}  // namespace engine::sdl

#else

#include <dlfcn.h>

#include <fmt/format.h>

#include <optional>

namespace engine::sdl {

namespace {

// Opens `file` once and fills `api` through `bind`; remembers a failure as well.
template <class Api, class Bind>
const Api* Open(const char* file, Bind bind, std::string* error) {
    // These statics exist once per pair of Api and Bind types, so Mixer and Ttf do not share them.
    // After the first call `file` is no longer looked at.
    static std::optional<Api> api;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        // Set before the attempt, so a failed load is not repeated; later calls return null with
        // the same reason.
        tried = true;
        // Never closed: its threads and hooks may outlive any owner of ours.
        if (void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL)) {
            // Filled as a local and kept only when every symbol was found, so callers never see a
            // table with null entries.
            Api loaded{};
            if (bind(library, loaded, failure)) api = loaded;
        } else {
            failure = fmt::format("cannot open {}: {}", file, dlerror());
        }
    }
    if (!api && error) *error = failure;
    return api ? &*api : nullptr;
}

// Looks `name` up into `slot`; false (and the reason) when the library lacks it.
template <class Function>
bool Symbol(void* library, const char* name, Function& slot, std::string& failure) {
    // The type comes from the slot, so the compiler cannot tell whether `name` fits it; the two
    // must be paired correctly by hand.
    slot = reinterpret_cast<Function>(dlsym(library, name));
    if (!slot) failure = fmt::format("the library has no {}", name);
    return slot != nullptr;
}

}  // namespace

const MixerLibrary* Mixer(std::string* error) {
    // The chain stops at the first missing symbol, whose name is then the reason reported.
    return Open<MixerLibrary>("libSDL2_mixer-2.0.so.0", [](void* lib, MixerLibrary& m, std::string& f) {
        return Symbol(lib, "Mix_Init", m.Init, f) && Symbol(lib, "Mix_Quit", m.Quit, f) &&
               Symbol(lib, "Mix_OpenAudio", m.OpenAudio, f) && Symbol(lib, "Mix_CloseAudio", m.CloseAudio, f) &&
               Symbol(lib, "Mix_AllocateChannels", m.AllocateChannels, f) &&
               Symbol(lib, "Mix_LoadWAV_RW", m.LoadWAV_RW, f) && Symbol(lib, "Mix_FreeChunk", m.FreeChunk, f) &&
               Symbol(lib, "Mix_PlayChannelTimed", m.PlayChannelTimed, f) &&
               Symbol(lib, "Mix_HaltChannel", m.HaltChannel, f) && Symbol(lib, "Mix_Playing", m.Playing, f) &&
               Symbol(lib, "Mix_Volume", m.Volume, f) && Symbol(lib, "Mix_Pause", m.Pause, f) &&
               Symbol(lib, "Mix_Resume", m.Resume, f) && Symbol(lib, "Mix_LoadMUS_RW", m.LoadMUS_RW, f) &&
               Symbol(lib, "Mix_FreeMusic", m.FreeMusic, f) && Symbol(lib, "Mix_PlayMusic", m.PlayMusic, f) &&
               Symbol(lib, "Mix_HaltMusic", m.HaltMusic, f) &&
               Symbol(lib, "Mix_PlayingMusic", m.PlayingMusic, f) &&
               Symbol(lib, "Mix_VolumeMusic", m.VolumeMusic, f) &&
               Symbol(lib, "Mix_PauseMusic", m.PauseMusic, f) && Symbol(lib, "Mix_ResumeMusic", m.ResumeMusic, f);
    }, error);
}

const TtfLibrary* Ttf(std::string* error) {
    // One missing function refuses the whole library, even though it opened.
    return Open<TtfLibrary>("libSDL2_ttf-2.0.so.0", [](void* lib, TtfLibrary& t, std::string& f) {
        return Symbol(lib, "TTF_Init", t.Init, f) && Symbol(lib, "TTF_Quit", t.Quit, f) &&
               Symbol(lib, "TTF_OpenFontRW", t.OpenFontRW, f) && Symbol(lib, "TTF_CloseFont", t.CloseFont, f) &&
               Symbol(lib, "TTF_SetFontWrappedAlign", t.SetFontWrappedAlign, f) &&
               Symbol(lib, "TTF_RenderUTF8_Blended_Wrapped", t.RenderUTF8_Blended_Wrapped, f) &&
               Symbol(lib, "TTF_GlyphIsProvided32", t.GlyphIsProvided32, f);
    }, error);
}

}  // namespace engine::sdl

#endif
