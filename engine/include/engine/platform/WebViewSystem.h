// WebViewSystem: the engine service that holds the platform's web view backend.
//
// Without a backend (headless runs, a build without WebKitGTK) WebView components are
// stand-ins that only keep what they are told. The backend is pumped in the routine
// stage, so page-loaded and script callbacks arrive where async results do.
#pragma once

#include <memory>
#include <utility>

#include "engine/core/EngineService.h"
#include "engine/platform/NativeWebView.h"

namespace engine {

class WebViewSystem : public EngineService {
public:
    static constexpr ServiceSlot Slot = ServiceSlot::WebViews;
    explicit WebViewSystem(Engine& engine) : EngineService(engine) {}

    // Null: stand-ins from now on. Views made by a previous backend keep working. Returns
    // the backend it replaced.
    std::shared_ptr<WebViewBackend> SetBackend(std::shared_ptr<WebViewBackend> backend) {
        return std::exchange(backend_, std::move(backend));
    }
    WebViewBackend* Backend() const { return backend_.get(); }
    // Pages are really shown.
    bool HasNativeViews() const { return backend_ != nullptr; }

    void RoutineStage() override {
        if (backend_) backend_->Pump();
    }

private:
    std::shared_ptr<WebViewBackend> backend_;
};

}  // namespace engine
