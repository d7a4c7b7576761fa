// TestWindow: the window the app's tests play in: small, silent, unpaced, each frame 1/60 s
// of game time, and going on without focus (other windows on the display take it).
#pragma once

#include "engine/backend/DesktopHost.h"

namespace app {

inline engine::DesktopHostOptions TestWindow() {
    engine::DesktopHostOptions options;
    options.width = 270;
    options.height = 480;
    options.vsync = false;
    options.paced = false;
    options.audio = false;
    options.pauseOnFocusLoss = false;
    options.fixedFrameTime = 1.0f / 60.0f;
    return options;
}

}  // namespace app
