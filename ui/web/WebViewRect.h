// WebViewRect: a web page shown inside a UI rectangle, for views and dialogs.
#pragma once

#include <functional>
#include <string>

#include "ui/web/WebViewRectPrivate.h"

namespace Ostrel {

class WebViewRect : public WebViewRectPrivate {
public:
    // Makes the web view: opaque, zoomable, its own user agent. `onPageLoad` (may be
    // empty) gets the URL of each page that finishes loading.
    void Initialize(std::function<void(const std::string& url)> onPageLoad = {});
    // Loads `url`, when there is a web view. False for a URL no web view loads (a
    // javascript:, data: or blob: one), which is logged.
    bool Open(const std::string& url);
    // Runs `script` in the current page.
    void EvaluateJs(const std::string& script);
};

}  // namespace Ostrel
