// FrameWebViews: web panels on a web page, each an <iframe> laid over the game's canvas.
//
// A frame follows its view's margins (pixels of the canvas's drawing buffer) wherever the
// page puts the canvas, at any pixel ratio, and is shown only while its view is visible.
// Scripts run in a page of the game's own origin; for a page of another origin the
// browser forbids it, and the script answers with no value.
#pragma once

namespace engine {

class Engine;

namespace web {

// Installs the frames into `engine`'s web view system, in place of the stand-ins.
void InstallFrameWebViews(Engine& engine);

}  // namespace web
}  // namespace engine
