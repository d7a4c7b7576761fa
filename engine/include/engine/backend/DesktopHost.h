// DesktopHost: the game in an SDL2 window with OpenGL 3.3 (or OpenGL ES 3.0, as phones
// have), SDL2_mixer and SDL2_ttf.
//
// Draws the 3D pass (mesh renderers seen by the main camera, lit, fogged, transparent
// ones last) and then the UI canvases. Mouse and touch become pointer events, keys reach
// the input module, F11 toggles fullscreen, closing the window ends the loop; signals are
// left to the application (SDL installs no handlers). Minimising
// (and, unless automation drives the run, focus loss) pauses the audio and the frame
// clock; a paused window steps and draws nothing and sleeps until an event comes.
// Frames are paced by the display's vsync where it works, otherwise by a limiter; the
// frames of a start that shows only a full-screen cover are not, and the audio device
// opens only once something past the cover has been shown. The screen saver stays off
// while the host lives.
// The app's lifecycle, as phones deliver it through SDL, is acted on as each event is
// handed over: going to the background pauses as minimising does and returns only once
// the stored progress is on the disk; coming back to the foreground resumes; low memory
// drops the drawn texts (made again when next shown); terminating saves and ends the loop.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/Host.h"
#include "engine/image/Texture.h"
#include "engine/platform/DeviceInfo.h"

namespace engine {

struct DesktopHostOptions {
    std::string title = "Phase Runner";  // window caption
    int width = 540;                     // window size in screen points (portrait)
    int height = 960;
    bool fullscreen = false;             // start in desktop fullscreen
    bool gles = false;                   // draw through an OpenGL ES 3.0 context
    bool vsync = true;                   // wait for the display between frames
    int fps = 0;                         // frames a second at most; 0: the display's refresh rate
                                         // (60 when it tells none)
    bool paced = true;                   // false: no limiter (benchmarks of the frame itself)
    bool pauseOnFocusLoss = true;        // false: the run goes on without focus (automation)
    bool audio = true;                   // open the audio device (false: silent output)
    float fixedFrameTime = 0.0f;         // > 0: every frame is this many game seconds
    float maxFrameTime = 0.1f;           // longer real frames count as this long
    std::filesystem::path font;          // empty: the font the build packaged, fonts/game.ttf under the asset roots
    ScreenInsets safeArea;               // edges the UI keeps off, in screen points, as a phone's
};

class DesktopHost final : public Host {
public:
    // Opens the window, the GL context and the font; the audio device (if asked) opens
    // after the start, and a failure there is one "[sdl] ..." line and silence. On
    // failure logs one clear "[sdl] ..." line and returns null.
    static std::unique_ptr<DesktopHost> Open(Engine& engine, const DesktopHostOptions& options = {});
    ~DesktopHost() override;

    bool PumpFrame() override;
    bool SaveScreenshot(const std::filesystem::path& file) override;
    bool ResizeWindow(int width, int height) override;

    // The last drawn frame (bottom row first, as textures are); empty before the first.
    Texture ReadFrame() const;

    // The GL context's version as its driver says it ("OpenGL ES 3.2 Mesa ..." under ES).
    std::string ContextVersion() const;

    // How many drawn texts the host keeps for the frames to come.
    std::size_t CachedTexts() const;

    // Drawable size in pixels (differs from the window size on high-DPI screens).
    int PixelWidth() const;
    int PixelHeight() const;

    class Impl;

private:
    DesktopHost(Engine& engine, std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
