// WebHost: the game on a web page: a WebGL 2 canvas, the browser's audio, its storage.
//
// The page's animation frames call PumpFrame (the browser owns the loop: Run is not used
// there). The canvas fills the page's layout box at the device's pixel ratio, so text and
// edges stay sharp on a phone; the page decides the box (a portrait column, letterboxed on
// wide screens). Touches, the mouse and keys reach the input module as on the desktop; a
// hidden page pauses the frame clock and the audio, as a window that loses focus does.
// Links open in a new tab. Stored files live in the browser's persistent storage, mounted
// by the page before the program starts, and are persisted after every change.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/backend/Host.h"

namespace engine {

struct WebHostOptions {
    const char* canvas = "#canvas";      // CSS selector of the page's canvas
    std::filesystem::path font;          // the font file inside the page's data
    bool audio = true;                   // open the browser's audio (false: silent output)
    float fixedFrameTime = 0.0f;         // > 0: every step is this many game seconds
    float maxFrameTime = 0.1f;           // longer real frames count as this long
};

class WebHost final : public Host {
public:
    // Opens the WebGL 2 context, the font and (if asked) the audio. On failure logs one
    // clear "[web] ..." line, tells the page, and returns null.
    static std::unique_ptr<WebHost> Open(Engine& engine, const WebHostOptions& options = {});
    ~WebHost() override;

    bool PumpFrame() override;
    // Whether the next PumpFrame draws (on by default). Automation may run several frames
    // in one animation frame of the browser; only the last of them needs drawing.
    void DrawNextFrame(bool draw);
    // The last frame showed only the cover the game opens on, and the start has not taken
    // long: nobody sees those frames, so the next one need not wait for the browser's.
    bool StartCovered() const;
    // Writes the last frame as a PNG into the page's in-memory file system.
    bool SaveScreenshot(const std::filesystem::path& file) override;
    // The page sizes the canvas: always false.
    bool ResizeWindow(int width, int height) override;
    // The page keeps its canvas; the game is laid out on the recorded screen from here on.
    void PlayScreen(int width, int height, const ScreenInsets& insets) override;

    class Impl;

private:
    WebHost(Engine& engine, std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
