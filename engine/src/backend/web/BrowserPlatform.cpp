// BrowserPlatform: the user agent's client hints where the browser has them, its user-agent
// string otherwise. An iPad's Safari calls itself a Mac; its touch screen gives it away.
#include "BrowserPlatform.h"

#include <emscripten.h>

namespace engine::web {

namespace {

// 0: Desktop, 1: Android, 2: iOS.
EM_JS(int, JsBrowserPlatform, (), {
    const hints = navigator.userAgentData;
    if (hints && hints.platform === 'Android') return 1;
    const agent = navigator.userAgent || "";
    if (/Android/i.test(agent)) return 1;
    if (/iPhone|iPad|iPod/.test(agent)) return 2;
    if (/Macintosh/.test(agent) && navigator.maxTouchPoints > 1) return 2;
    return 0;
});

}  // namespace

DevicePlatform BrowserPlatform() {
    switch (JsBrowserPlatform()) {
        case 1:
            return DevicePlatform::Android;
        case 2:
            return DevicePlatform::Ios;
        default:
            return DevicePlatform::Desktop;
    }
}

}  // namespace engine::web
