// AndroidWebViews: the web panels of an Android build, android.webkit.WebView over the game,
// reached through the Java bridge.
//
// The activity makes each panel in createWebPanel(int id, boolean transparent, boolean zoom,
// String userAgent) and answers a com/ostrel/engine/WebPanel with loadUrl(String),
// evaluateScript(int request, String script), setVisible(boolean), setMargins(int left,
// int top, int right, int bottom) and destroy(). A panel's page loads and script results
// come back on Java's UI thread; its JNI side hands them to PageLoaded and ScriptDone,
// and the pump delivers them on the main thread.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/platform/JavaBridge.h"
#include "engine/platform/NativeWebView.h"

namespace engine {

class AndroidWebViews final : public WebViewBackend {
public:
    explicit AndroidWebViews(JavaBridge& bridge);
    ~AndroidWebViews() override;

    // A view whose panel could not be made keeps what it is told and answers scripts with
    // no value.
    std::unique_ptr<NativeWebView> Create(const WebViewOptions& options, WebPageLoaded onPageLoaded) override;
    // Delivers what the panels reported since the last pump; reports of a view that is gone
    // are dropped.
    void Pump() override;

    // Any thread.
    void PageLoaded(int panel, std::string url);
    void ScriptDone(int panel, int request, std::optional<std::string> value);

    // The views and their reports, shared with each view, which may outlive the backend.
    struct Views;

private:
    std::shared_ptr<Views> views_;
};

}  // namespace engine
