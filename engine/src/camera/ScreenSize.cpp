#include "engine/camera/ScreenSize.h"

namespace engine {

namespace {
int width = 1080;
int height = 1920;
}  // namespace

int ScreenSize::Width() { return width; }
int ScreenSize::Height() { return height; }

void ScreenSize::Set(int newWidth, int newHeight) {
    // A minimised window reports 0; keep the projection finite.
    width = newWidth > 0 ? newWidth : 1;
    height = newHeight > 0 ? newHeight : 1;
}

}  // namespace engine
