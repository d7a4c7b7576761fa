// RecordingWebViews: a web view backend that shows nothing and notes what its views are
// told; a test finishes a page load by hand. For the layers above the native view.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/NativeWebView.h"

namespace testing_support {

class RecordingWebViews final : public engine::WebViewBackend {
public:
    struct View final : engine::NativeWebView {
        engine::WebViewOptions options;
        engine::WebPageLoaded onPageLoaded;
        std::vector<std::string> loaded;   // URLs asked for
        std::vector<std::string> scripts;  // scripts asked for
        bool visible = false;
        engine::WebViewMargins margins;
        bool* gone = nullptr;

        ~View() override {
            if (gone) *gone = true;
        }
        void LoadUrl(const std::string& url) override { loaded.push_back(url); }
        void EvaluateScript(const std::string& script, engine::WebScriptDone done) override {
            scripts.push_back(script);
            if (done) done("ran");
        }
        void SetVisible(bool shown) override { visible = shown; }
        void SetMargins(const engine::WebViewMargins& to) override { margins = to; }
        // The last page asked for finished loading.
        void FinishLoad() {
            if (onPageLoaded && !loaded.empty()) onPageLoaded(loaded.back());
        }
    };

    std::vector<View*> views;  // every view made, newest last; valid while its WebView lives
    int pumps = 0;

    std::unique_ptr<engine::NativeWebView> Create(const engine::WebViewOptions& options,
                                                  engine::WebPageLoaded onPageLoaded) override {
        auto view = std::make_unique<View>();
        view->options = options;
        view->onPageLoaded = std::move(onPageLoaded);
        views.push_back(view.get());
        return view;
    }
    void Pump() override { ++pumps; }
};

}  // namespace testing_support
