// FontLocator: finds, through fontconfig, one font file that covers every glyph the
// game shows. SDL2_ttf draws from a single font with no fallback, so the font must hold
// the Japanese captions and the symbols "℃" and "：" itself.
#pragma once

#include <filesystem>
#include <span>

namespace engine {

// Code points a font must provide to be chosen.
std::span<const char32_t> RequiredGlyphs();

// The best installed font that provides RequiredGlyphs(), or an empty path.
std::filesystem::path FindJapaneseFont();

}  // namespace engine
