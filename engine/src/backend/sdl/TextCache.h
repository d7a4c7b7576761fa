// TextCache: text drawn by SDL2_ttf into textures, kept while they are in use.
//
// Text is rendered white and tinted when drawn, so a colour change costs nothing. An
// entry not used for a few seconds of frames is dropped. Lookups compare a hash first,
// so a steady frame allocates nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "GlTexture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class TextAlignment;

class TextCache {
public:
    TextCache() = default;
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Reads the package's font file and opens it at a first size; false (with `error`)
    // when it cannot be read.
    bool Open(const std::filesystem::path& font, std::string& error);

    // The texture of `text` at `pixelSize`, wrapped at `wrapWidth` pixels (0: no wrap),
    // lines aligned left (0), centred (1) or right (2). Rows are top first. Null for
    // empty text or when rendering fails.
    const GlTexture* Get(std::string_view text, int pixelSize, int wrapWidth, int lineAlign);
    // Frees what has not been used for a while; call once per frame.
    void EndFrame();
    // Frees every texture, each made again when next asked for: what a system short of
    // memory gets back.
    void DropAll();
    std::size_t Size() const { return entries_.size(); }

    // True when the font has a glyph for every one of `codePoints`.
    bool Covers(std::span<const char32_t> codePoints);

private:
    struct Entry {
        std::string text;
        int pixelSize = 0;
        int wrapWidth = 0;
        int lineAlign = 0;
        GlTexture texture;
        long lastUsed = 0;
    };
    TTF_Font* FontAt(int pixelSize);

    std::string fontBytes_;
    std::unordered_map<int, TTF_Font*> fonts_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    long frame_ = 0;
};

}  // namespace engine
