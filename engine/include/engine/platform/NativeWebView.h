// NativeWebView: what a platform supplies to show web pages over the game.
//
// A backend (the desktop's WebKitGTK, an Android or iOS view) makes one native view per
// WebView component and is pumped once a frame by the WebViewSystem, on the main thread;
// the callbacks it was given run from that pump, never from another thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// Distances of the view's edges from the screen's edges, in screen pixels.
struct WebViewMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const WebViewMargins&, const WebViewMargins&) = default;
};

struct WebViewOptions {
    bool transparent = false;  // the page's own background is see-through
    bool zoom = true;          // the user may zoom the page
    std::string userAgent;     // empty: the web view's own
};

// The loaded page's URL.
using WebPageLoaded = std::function<void(const std::string& url)>;
// The script's value as text, or none when it failed or there was no page to run it in.
using WebScriptDone = std::function<void(std::optional<std::string> value)>;

class NativeWebView {
public:
    virtual ~NativeWebView() = default;
    virtual void LoadUrl(const std::string& url) = 0;
    // `done` may be empty; it is never called after the view is gone.
    virtual void EvaluateScript(const std::string& script, WebScriptDone done) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetMargins(const WebViewMargins& margins) = 0;
};

class WebViewBackend {
public:
    virtual ~WebViewBackend() = default;
    // A hidden view with zero margins. `onPageLoaded` runs each time a page finishes loading.
    virtual std::unique_ptr<NativeWebView> Create(const WebViewOptions& options,
                                                  WebPageLoaded onPageLoaded) = 0;
    // Once a frame: the platform's events, and keeping the views over the game window.
    virtual void Pump() = 0;
};

}  // namespace engine
