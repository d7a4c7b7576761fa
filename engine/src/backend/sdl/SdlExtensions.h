// SdlExtensions: SDL2_mixer and SDL2_ttf, opened at run time when the window needs them.
//
// Linked at build time, SDL2_mixer's codec chain (FluidSynth, JACK, PulseAudio, ModPlug…)
// and SDL2_ttf's (FreeType, HarfBuzz, GLib) would load and initialise at every start of
// the program — headless runs and tools included — which takes longer than starting SDL
// itself. Opened on first use, only a window pays, once.
#pragma once

#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <string>

namespace engine::sdl {

// The functions of SDL2_mixer the audio output uses.
struct MixerLibrary {
    decltype(&Mix_Init) Init;
    decltype(&Mix_Quit) Quit;
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_Playing) Playing;
    decltype(&Mix_Volume) Volume;
    decltype(&Mix_Pause) Pause;
    decltype(&Mix_Resume) Resume;
    decltype(&Mix_LoadMUS_RW) LoadMUS_RW;
    decltype(&Mix_FreeMusic) FreeMusic;
    decltype(&Mix_PlayMusic) PlayMusic;
    decltype(&Mix_HaltMusic) HaltMusic;
    decltype(&Mix_PlayingMusic) PlayingMusic;
    decltype(&Mix_VolumeMusic) VolumeMusic;
    decltype(&Mix_PauseMusic) PauseMusic;
    decltype(&Mix_ResumeMusic) ResumeMusic;
};

// The functions of SDL2_ttf the text cache and the host use.
struct TtfLibrary {
    decltype(&TTF_Init) Init;
    decltype(&TTF_Quit) Quit;
    decltype(&TTF_OpenFontRW) OpenFontRW;
    decltype(&TTF_CloseFont) CloseFont;
    decltype(&TTF_SetFontWrappedAlign) SetFontWrappedAlign;
    decltype(&TTF_RenderUTF8_Blended_Wrapped) RenderUTF8_Blended_Wrapped;
    decltype(&TTF_GlyphIsProvided32) GlyphIsProvided32;
};

// The library, opened on the first call and kept; null when it cannot be opened, with the
// reason in `error`. Main thread only.
const MixerLibrary* Mixer(std::string* error = nullptr);
const TtfLibrary* Ttf(std::string* error = nullptr);

}  // namespace engine::sdl
