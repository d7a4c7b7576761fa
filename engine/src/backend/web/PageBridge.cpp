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

EM_JS(int, JsStorageFailures, (), {
    return Module.storageFailures | 0;
});

}  // namespace

void ShowFailure(std::string_view message) { JsShowFailure(std::string(message).c_str()); }
void OpenInNewTab(std::string_view url) { JsOpenInNewTab(std::string(url).c_str()); }
void PersistStorage() { JsPersistStorage(); }
int StorageFailures() { return JsStorageFailures(); }

}  // namespace engine::web
