// services_probe: the framework's web-API client and image cache on a page, driven by the
// browser tests (tests/web/network.test.mjs) through the functions below; each outcome
// reaches the page as Module.onProbeResult(id, ok, text).
#include <emscripten.h>

#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/assets/AssetRoots.h"
#include "engine/backend/HeadlessHost.h"
#include "engine/platform/HostServices.h"
#include "engine/backend/WebStorage.h"
#include "engine/core/Engine.h"
#include "engine/storage/Prefs.h"
#include "services/ApiManager.h"
#include "services/ImageStore.h"

namespace {

std::unique_ptr<engine::Engine> engineInstance;
std::unique_ptr<engine::HeadlessHost> host;
std::unique_ptr<engine::HostServiceSet> services;

EM_JS(void, Report, (int id, int ok, const char* text), {
    Module.onProbeResult(id, !!ok, UTF8ToString(text));
});

void Reply(int id, bool ok, const std::string& text) { Report(id, ok ? 1 : 0, text.c_str()); }

}  // namespace

extern "C" {

// method: "GET", "POST", "PUT", "PATCH" or "DELETE"; body: JSON text or empty for none.
EMSCRIPTEN_KEEPALIVE void probe_request(int id, const char* method, const char* url, const char* body) {
    using Ostrel::ApiManager;
    const std::string verb = method;
    Ostrel::SendParams params = *body ? Ostrel::SendParams(std::string(body)) : Ostrel::SendParams();
    auto onFinish = [id](const std::string& text) { Reply(id, true, text); };
    auto onError = [id](const Ostrel::NetworkErrorInfo& error) {
        Reply(id, false, fmt::format("{} {}", error.statusCode, error.errorMessage));
    };
    if (verb == "GET") ApiManager::Get(url, std::move(params), onFinish, onError, true);
    else if (verb == "POST") ApiManager::Post(url, std::move(params), onFinish, onError, true);
    else if (verb == "PUT") ApiManager::Put(url, std::move(params), onFinish, onError, true);
    else if (verb == "PATCH") ApiManager::Patch(url, std::move(params), onFinish, onError, true);
    else ApiManager::Delete(url, std::move(params), onFinish, onError, true);
}

EMSCRIPTEN_KEEPALIVE void probe_set_header(const char* name, const char* value) {
    Ostrel::ApiManager::customHeaders[name] = value;
}

// "W×H" of the delivered sprite's own pixels.
EMSCRIPTEN_KEEPALIVE void probe_image(int id, const char* url) {
    Ostrel::ImageStore::GetSpriteFromCacheOrServer(url, [id](engine::SpriteRef sprite) {
        const auto& pixels = sprite ? sprite->pixels : nullptr;
        if (!pixels) {
            Reply(id, false, "no pixels");
            return;
        }
        Reply(id, true, fmt::format("{}x{}", pixels->Width(), pixels->Height()));
    });
}

EMSCRIPTEN_KEEPALIVE int probe_image_cached(const char* url) { return Ostrel::ImageStore::ExistsByURL(url); }
EMSCRIPTEN_KEEPALIVE void probe_delete_images() { Ostrel::ImageStore::Delete(); }

EMSCRIPTEN_KEEPALIVE void probe_store_int(const char* key, int value) {
    engine::Prefs::SetInt(key, value);
    engine::Prefs::Flush();
}
EMSCRIPTEN_KEEPALIVE int probe_stored_int(const char* key) { return engine::Prefs::GetInt(key, -1); }

}  // extern "C"

int main() {
    // The page writes the probe's settings (short time-outs) here before main.
    engine::AssetRoots::Set({"/probe"});
    engineInstance = std::make_unique<engine::Engine>();
    host = std::make_unique<engine::HeadlessHost>(*engineInstance);
    services = std::make_unique<engine::HostServiceSet>(*engineInstance);
    engine::KeepWebStorage(*services);
    engineInstance->GetScene().CreateObject("ApiManager").AddComponent<Ostrel::ApiManager>();
    emscripten_set_main_loop([] { host->PumpFrame(); }, 0, false);
    // ?fast: frames as fast as the page allows, as the headless runner runs them, so a
    // benchmark sees the client's own cost rather than the display's 60 Hz.
    if (EM_ASM_INT({ return new URLSearchParams(location.search).has('fast'); })) {
        emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    }
    EM_ASM({ Module.onProbeReady(); });
    return 0;
}
