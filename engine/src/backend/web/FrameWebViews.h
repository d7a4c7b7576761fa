// FrameWebViews: web panels on a web page, each an <iframe> laid over the game's canvas.
//
// A frame follows its view's margins (pixels of the canvas's drawing buffer) wherever the
// page puts the canvas, at any pixel ratio, and is shown only while its view is visible.
// Scripts run in a page of the game's own origin; for a page of another origin the
// browser forbids it, and the script answers with no value.
#pragma once

#include <memory>

#include "engine/platform/NativeWebView.h"

namespace engine {
namespace web {

// The frames, for the host to install in place of the stand-ins.
std::shared_ptr<WebViewBackend> MakeFrameWebViews();

}  // namespace web
}  // namespace engine
