// RequiredGlyphs: what the game's one font must draw. SDL2_ttf draws from a single font
// with no fallback, so the font must hold the Japanese captions and the symbols "℃" and
// "：" itself; the build chooses its font by this list, and the host checks it again.
#pragma once

#include <array>
#include <span>

namespace engine {

inline std::span<const char32_t> RequiredGlyphs() {
    // Kana and kanji of the captions, full-width punctuation and the degree sign the
    // temperature label uses, and plain Latin.
    static constexpr std::array<char32_t, 14> glyphs = {
        U'A', U'z', U'0', U'℃', U'：', U'が', U'見', U'つ', U'か', U'り', U'ま', U'せ', U'ん', U'ー'};
    return glyphs;
}

}  // namespace engine
