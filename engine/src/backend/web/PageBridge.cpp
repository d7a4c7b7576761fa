#include "PageBridge.h"

#include <emscripten.h>

#include <string>

namespace engine::web {

namespace {

// The page may run without its script's hooks (a bare test page): then the console says it.
EM_JS(void, JsShowFailure, (const char* message), {
    const text = UTF8ToString(message);
    if (Module.showFailure) Module.showFailure(text); else console.error(text);
});

EM_JS(void, JsOpenInNewTab, (const char* url), {
    const opened = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    if (opened) opened.opener = null;
});

EM_JS(void, JsPersistStorage, (), {
    if (Module.persistStorage) Module.persistStorage();
});

// What the page does with it is never the game's concern: a throw there stays there.
EM_JS(void, JsTellPlayMoment, (const char* name), {
    if (!Module.onPlayMoment) return;
    try {
        Module.onPlayMoment(UTF8ToString(name));
    } catch (error) {
        console.warn("[web] the page's answer to a play moment failed: " + error);
    }
});

EM_JS(int, JsStorageFailures, (), {
    return Module.storageFailures | 0;
});

// Only the style sheet knows the insets: an invisible element padded by them says them.
EM_JS(void, JsSafeAreaInsets, (int* out), {
    let probe = Module.safeAreaProbe;
    if (!probe) {
        probe = Module.safeAreaProbe = document.createElement("div");
        probe.style.cssText = "position:fixed;left:0;top:0;visibility:hidden;pointer-events:none;" +
            "padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) " +
            "env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px)";
        document.body.appendChild(probe);
    }
    const style = getComputedStyle(probe);
    const edges = [style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom];
    for (let i = 0; i < 4; ++i) HEAP32[(out >> 2) + i] = Math.round(parseFloat(edges[i]) || 0);
});

}  // namespace

ScreenInsets SafeAreaInsets() {
    int edges[4] = {};
    JsSafeAreaInsets(edges);
    return {edges[0], edges[1], edges[2], edges[3]};
}

void ShowFailure(std::string_view message) { JsShowFailure(std::string(message).c_str()); }
void OpenInNewTab(std::string_view url) { JsOpenInNewTab(std::string(url).c_str()); }
void PersistStorage() { JsPersistStorage(); }
void TellPlayMoment(std::string_view name) { JsTellPlayMoment(std::string(name).c_str()); }
int StorageFailures() { return JsStorageFailures(); }

}  // namespace engine::web
