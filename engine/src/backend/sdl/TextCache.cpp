// TextCache: SDL2_ttf surfaces turned into textures.
#include "TextCache.h"

#include "SdlExtensions.h"

#include <algorithm>
#include <functional>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/PackageFiles.h"

namespace engine {

namespace {
constexpr long KeepFrames = 300;  // about five seconds at 60 frames per second

// The multiplication after each part makes the order of the numbers count. Different texts may
// still share a key, which is why Get compares the fields themselves.
std::uint64_t KeyOf(std::string_view text, int pixelSize, int wrapWidth, int lineAlign) {
    std::uint64_t key = std::hash<std::string_view>{}(text);
    for (int part : {pixelSize, wrapWidth, lineAlign}) key = (key ^ static_cast<std::uint64_t>(part)) * 0x100000001b3ULL;
    return key;
}

}  // namespace

TextCache::~TextCache() {
    // The fonts are closed here in the body, before the members go, because they read from
    // fontBytes_. With no font open the loop never asks for the library.
    entries_.clear();
    for (auto& [size, font] : fonts_) sdl::Ttf()->CloseFont(font);
}

bool TextCache::Open(const std::filesystem::path& font, std::string& error) {
    std::string problem;
    if (!PackageFiles::Read(font, fontBytes_, &problem)) {
        error = fmt::format("cannot read the font: {}", problem);
        return false;
    }
    // Opening one size now shows at start-up whether the bytes are a font at all. Covers uses the
    // same size.
    if (!FontAt(32)) {
        error = fmt::format("cannot read the font {}: {}", font.string(), TTF_GetError());
        return false;
    }
    return true;
}

// Needs the SDL2_ttf library to be available. The 1 passed to OpenFontRW hands the stream to
// SDL2_ttf, which closes it, also on failure. A size that fails is not remembered and is tried
// again.
TTF_Font* TextCache::FontAt(int pixelSize) {
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    // Each size reads the one copy in memory, which outlives every font opened from it.
    TTF_Font* font = sdl::Ttf()->OpenFontRW(SDL_RWFromConstMem(fontBytes_.data(), static_cast<int>(fontBytes_.size())),
                                            1, pixelSize);
    if (font) fonts_.emplace(pixelSize, font);
    return font;
}

const GlTexture* TextCache::Get(std::string_view text, int pixelSize, int wrapWidth, int lineAlign) {
    if (text.empty()) return nullptr;
    const std::uint64_t key = KeyOf(text, pixelSize, wrapWidth, lineAlign);
    auto it = entries_.find(key);
    if (it != entries_.end() && it->second.text == text && it->second.pixelSize == pixelSize &&
        it->second.wrapWidth == wrapWidth && it->second.lineAlign == lineAlign) {
        it->second.lastUsed = frame_;
        return &it->second.texture;
    }
    TTF_Font* font = FontAt(pixelSize);
    if (!font) return nullptr;
    // Alignment is a setting of the font, shared by all texts of this size, so it is set before
    // each rendering.
    sdl::Ttf()->SetFontWrappedAlign(font, lineAlign == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                  : lineAlign == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                   : TTF_WRAPPED_ALIGN_RIGHT);
    // The renderer needs a terminated string, which a string_view does not promise.
    const std::string owned(text);
    SDL_Surface* rendered = sdl::Ttf()->RenderUTF8_Blended_Wrapped(font, owned.c_str(), SDL_Color{255, 255, 255, 255},
                                                           static_cast<Uint32>(wrapWidth));
    if (!rendered) {
        Log::Error(fmt::format("[sdl] cannot draw the text \"{}\": {}", owned, TTF_GetError()));
        return nullptr;
    }
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return nullptr;
    // The pitch is in bytes and a pixel takes 4, so 448 bytes make a row of 112 pixels, which may
    // be more than the text's width.
    Entry entry{owned, pixelSize, wrapWidth, lineAlign,
                GlTexture(surface->w, surface->h, surface->pixels, surface->pitch / 4), frame_};
    SDL_FreeSurface(surface);
    // A different text with the same key replaces the old one.
    auto [placed, inserted] = entries_.insert_or_assign(key, std::move(entry));
    // The pointer holds until the entry is swept by EndFrame, cleared by DropAll or replaced under
    // the same key.
    return &placed->second.texture;
}

void TextCache::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    // Sweeping every 60th frame means an entry goes 301 to 360 frames after its last use: one last
    // used in frame 10 stays at 300 and goes at 360.
    std::erase_if(entries_, [this](const auto& entry) { return frame_ - entry.second.lastUsed > KeepFrames; });
}

// The fonts stay open, so the next Get only has to render.
void TextCache::DropAll() { entries_.clear(); }

// An empty list counts as covered, provided the font opens.
bool TextCache::Covers(std::span<const char32_t> codePoints) {
    TTF_Font* font = FontAt(32);
    return font && std::all_of(codePoints.begin(), codePoints.end(), [font](char32_t code) {
               return sdl::Ttf()->GlyphIsProvided32(font, static_cast<Uint32>(code)) != 0;
           });
}

}  // namespace engine
