// Prints the font file the desktop game would draw its text with on this machine, chosen
// by the desktop's own code, so the web page can be given the same face.
#include <cstdio>

#include "FontLocator.h"

int main() {
    const std::filesystem::path font = engine::FindJapaneseFont();
    if (font.empty()) return 1;
    std::puts(font.c_str());
    return 0;
}
