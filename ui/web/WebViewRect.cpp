// WebViewRect: the panel's operations, passed on to the embedded web view.
#include "ui/web/WebViewRect.h"

#include <utility>

namespace Ostrel {

// Forwards each call to the web view held by the base class, and passes nothing on when there is
// none.
void WebViewRect::Initialize(std::function<void(const std::string& url)> onPageLoad) {
    if (!webView) return;
    engine::WebViewOptions options;
    options.transparent = false;
    options.zoom = true;
    options.userAgent = "";
    webView->Initialize(
        [onPageLoad = std::move(onPageLoad)](const std::string& url) {
            // Calling an empty `std::function` throws, hence the test on every load.
            if (onPageLoad) onPageLoad(url);
        },
        std::move(options));
}

bool WebViewRect::Open(const std::string& url) {
    // Without a web view the result is true, so false always comes from `LoadUrl`.
    return !webView || webView->LoadUrl(url);
}

void WebViewRect::EvaluateJs(const std::string& script) {
    if (webView) webView->EvaluateJs(script);
}

}  // namespace Ostrel
