// WebView: the component's state, mirrored into the native view when there is one.
#include "engine/platform/WebView.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Excerpt.h"
#include "engine/core/Log.h"
#include "engine/core/LoggedUrl.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/WebPageUrl.h"
#include "engine/platform/WebViewSystem.h"

namespace engine {

WebView& WebView::GetOrAdd(SceneObject& object) {
    if (WebView* found = object.GetComponent<WebView>()) return *found;
    return object.AddComponent<WebView>();
}

// Starts over with a new native view. Margins, visibility and the URL are kept in this component,
// so what was set before this call, or before a repeated one, is applied to the new view.
void WebView::Initialize(WebPageLoaded onPageLoaded, WebViewOptions options) {
    native_.reset();
    WebViewBackend* backend = Engine::Current().Service<WebViewSystem>().Backend();
    if (!backend) {
        static bool told = false;
        if (!told) Log::Info("[platform] no embedded web view on this platform: web pages are not shown");
        told = true;
        return;
    }
    native_ = backend->Create(options, std::move(onPageLoaded));
    if (!native_) return;
    // Margins and visibility go in before the load, so the page starts in a view already laid out.
    native_->SetMargins(margins_);
    ShowNative();
    if (!url_.empty()) native_->LoadUrl(url_);
}

// A refused URL leaves url_ and the native view as they were. True means accepted, not loaded:
// without a native view the URL waits in url_ for Initialize.
bool WebView::LoadUrl(const std::string& url) {
    if (const std::string refused = RefusedWebPageUrl(url); !refused.empty()) {
        Log::Error(fmt::format("[platform] the web view does not load '{}': {}", Excerpt(UrlForLog(url)), refused));
        return false;
    }
    url_ = url;
    if (native_) native_->LoadUrl(url);
    return true;
}

// Without a native view, done is called with nullopt before this call returns, and the script is
// not kept for later.
void WebView::EvaluateJs(const std::string& script, WebScriptDone done) {
    if (native_)
        native_->EvaluateScript(script, std::move(done));
    else if (done)
        done(std::nullopt);
}

void WebView::SetVisibility(bool visible) {
    visible_ = visible;
    ShowNative();
}

void WebView::SetMargins(int left, int top, int right, int bottom) {
    margins_ = {left, top, right, bottom};
    if (native_) native_->SetMargins(margins_);
}

void WebView::ShowNative() {
    if (native_) native_->SetVisible(visible_ && IsActiveAndEnabled());
}

void WebView::JoinSystems() { ShowNative(); }

// visible_ is left alone, so JoinSystems can bring back what the caller last asked for.
void WebView::LeaveSystems() {
    if (native_) native_->SetVisible(false);
}

void WebView::OnDestroyed() { native_.reset(); }

}  // namespace engine
