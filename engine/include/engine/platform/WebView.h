// WebView: an embedded web page shown over the whole UI, as a component.
//
// The component keeps what it was told (URL, visibility, margins) and hands it to the
// native view that Initialize makes through the WebViewSystem's backend; told before
// Initialize, it is applied then. Without a backend it stays a stand-in: the first one
// logs that no web view exists, scripts answer with no value and no page ever loads.
// The native view is hidden while the component is inactive and goes with it.
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/NativeWebView.h"

namespace engine {

class WebView : public Component {
public:
    // The object's WebView, or a new one when it has none.
    static WebView& GetOrAdd(SceneObject& object);

    // Makes the native view; a second call makes a new one with these settings.
    void Initialize(WebPageLoaded onPageLoaded = {}, WebViewOptions options = {});
    // A native view shows the pages (false for a stand-in).
    bool HasNativeView() const { return native_ != nullptr; }

    // False, with a logged line, for a URL a web view never loads (WebPageUrl.h); the last
    // URL asked for stays.
    bool LoadUrl(const std::string& url);
    // Runs `script` in the current page; `done` gets its value as text.
    void EvaluateJs(const std::string& script, WebScriptDone done = {});
    void SetVisibility(bool visible);
    bool GetVisibility() const { return visible_; }  // default false
    // Absolute screen pixels from each screen edge.
    void SetMargins(int left, int top, int right, int bottom);
    const WebViewMargins& Margins() const { return margins_; }
    // The last URL asked for, empty before any.
    const std::string& Url() const { return url_; }
    void OnDestroyed() override;

private:
    void JoinSystems() final;
    void LeaveSystems() final;
    void ShowNative();

    std::unique_ptr<NativeWebView> native_;
    bool visible_ = false;
    WebViewMargins margins_;
    std::string url_;
};

}  // namespace engine
