// Prints the installed font the game carries: the best face fontconfig finds on the build
// machine that draws every glyph the game shows. The build copies it into the program's
// assets and cuts the web page's font from it, so nothing asks fontconfig at run time.
#include <cstdio>
#include <filesystem>
#include <string_view>

#include <fontconfig/fontconfig.h>

#include "RequiredGlyphs.h"

namespace {

std::filesystem::path FindJapaneseFont() {
    if (!FcInit()) return {};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    // Captions read better in proportional type; a monospaced font that covers
    // everything is the fallback.
    std::filesystem::path proportional, monospaced;
    for (int i = 0; fonts && i < fonts->nfont && proportional.empty(); ++i) {
        FcPattern* font = fonts->fonts[i];
        FcChar8* file = nullptr;
        FcCharSet* charset = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) continue;
        // SDL2_ttf reads TrueType and OpenType outlines, not bitmap or Type 1 fonts.
        const std::string_view path(reinterpret_cast<const char*>(file));
        if (!path.ends_with(".ttf") && !path.ends_with(".otf") && !path.ends_with(".ttc")) continue;
        bool coversAll = true;
        for (char32_t glyph : engine::RequiredGlyphs()) coversAll = coversAll && FcCharSetHasChar(charset, glyph);
        if (!coversAll) continue;
        int spacing = FC_PROPORTIONAL;
        FcPatternGetInteger(font, FC_SPACING, 0, &spacing);
        if (spacing == FC_PROPORTIONAL) proportional = path;
        else if (monospaced.empty()) monospaced = path;
    }
    const std::filesystem::path found = proportional.empty() ? monospaced : proportional;
    if (fonts) FcFontSetDestroy(fonts);
    FcPatternDestroy(pattern);
    FcFini();
    return found;
}

}  // namespace

int main() {
    const std::filesystem::path font = FindJapaneseFont();
    if (font.empty()) return 1;
    std::puts(font.c_str());
    return 0;
}
