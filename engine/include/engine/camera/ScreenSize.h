// ScreenSize: the pixel size of the screen that cameras render to.
//
// The window or headless host sets it as the surface changes; cameras read it for their
// viewport. Process-wide, main thread only. Default 1080 x 1920 (a portrait phone).
#pragma once

namespace engine {

class ScreenSize {
public:
    static int Width();
    static int Height();
    static void Set(int width, int height);
};

}  // namespace engine
