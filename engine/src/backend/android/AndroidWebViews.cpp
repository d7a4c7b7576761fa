// AndroidWebViews: each view a Java WebPanel; its reports queued for the pump.
#include "engine/backend/AndroidWebViews.h"

#include <mutex>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "CurrentActivity.h"
#include "engine/core/FaultBoundary.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// What a view is waiting for.
struct Panel {
    WebPageLoaded onPageLoaded;
    // Starts at 1 because a report with request 0 means a loaded page.
    int nextRequest = 1;
    std::unordered_map<int, WebScriptDone> scripts;  // by request
};

// Names its view by id and not by pointer, so a report that outlives the view just finds nothing.
struct Report {
    int panel = 0;
    int request = 0;  // 0: the page loaded
    // The page's URL for a load, which is always set; for a script its value, or none.
    std::optional<std::string> text;
};

}  // namespace

// Shared by AndroidWebViews and each view it made, so a view that lives longer can still remove
// itself from `panels`. Reports go in through Queue and come out in Pump.
struct AndroidWebViews::Views {
    explicit Views(JavaBridge& javaBridge) : bridge(javaBridge) {}

    void Queue(Report report) {
        std::lock_guard lock(mutex);
        reports.push_back(std::move(report));
    }

    JavaBridge& bridge;
    int nextPanel = 1;
    // Weak, so that the view alone decides how long its state lives.
    std::unordered_map<int, std::weak_ptr<Panel>> panels;  // the views alive, by id; main thread
    std::mutex mutex;
    std::vector<Report> reports;     // under the mutex
    std::vector<Report> delivering;  // the pump's
};

namespace {

// Owns the Java panel and the callback state. When no Java panel could be made, calls to it do
// nothing, but scripts are still answered.
class AndroidWebView final : public NativeWebView {
public:
    AndroidWebView(std::shared_ptr<AndroidWebViews::Views> views, int id, JavaObject panel,
                   std::shared_ptr<Panel> state)
        : views_(std::move(views)), id_(id), panel_(std::move(panel)), state_(std::move(state)) {}
    ~AndroidWebView() override {
        Call("destroy", "()V", {});
        // Reports still queued for this id are dropped by Pump, so callbacks not yet begun do not
        // run after the view is gone.
        views_->panels.erase(id_);
    }

    void LoadUrl(const std::string& url) override {
        const JavaValue arguments[] = {url};
        Call("loadUrl", "(Ljava/lang/String;)V", arguments);
    }
    void EvaluateScript(const std::string& script, WebScriptDone done) override {
        // A number is used up even without a callback; the answer then finds no entry and is
        // dropped.
        const int request = state_->nextRequest++;
        if (done) state_->scripts.emplace(request, std::move(done));
        // Without a panel the answer still comes from the pump, as a panel's would.
        if (!panel_) return views_->Queue({id_, request, std::nullopt});
        const JavaValue arguments[] = {request, script};
        Call("evaluateScript", "(ILjava/lang/String;)V", arguments);
    }
    void SetVisible(bool visible) override {
        const JavaValue arguments[] = {visible};
        Call("setVisible", "(Z)V", arguments);
    }
    void SetMargins(const WebViewMargins& margins) override {
        const JavaValue arguments[] = {margins.left, margins.top, margins.right, margins.bottom};
        Call("setMargins", "(IIII)V", arguments);
    }

private:
    void Call(std::string_view method, std::string_view signature, std::span<const JavaValue> arguments) {
        // The one place that checks for a missing panel, so the methods above need not.
        if (panel_) views_->bridge.Call(panel_, method, signature, arguments);
    }

    std::shared_ptr<AndroidWebViews::Views> views_;
    int id_;
    JavaObject panel_;
    std::shared_ptr<Panel> state_;
};

}  // namespace

AndroidWebViews::AndroidWebViews(JavaBridge& bridge) : views_(std::make_shared<Views>(bridge)) {}

AndroidWebViews::~AndroidWebViews() = default;

std::unique_ptr<NativeWebView> AndroidWebViews::Create(const WebViewOptions& options, WebPageLoaded onPageLoaded) {
    // Ids count up and are not handed out again, so a late report cannot reach a newer view.
    const int id = views_->nextPanel++;
    auto state = std::make_shared<Panel>();
    state->onPageLoaded = std::move(onPageLoaded);
    views_->panels[id] = state;
    JavaObject panel;
    if (const JavaObject activity = CurrentActivity(views_->bridge)) {
        const JavaValue arguments[] = {id, options.transparent, options.zoom, options.userAgent};
        const JavaValue made = views_->bridge.Call(activity, "createWebPanel",
                                                   "(IZZLjava/lang/String;)Lcom/ostrel/engine/WebPanel;", arguments);
        if (const auto* object = std::get_if<JavaObject>(&made)) panel = *object;
    }
    if (!panel) Log::Error("[webview] the activity made no web panel: its pages are not shown");
    // The caller gets a view even when no panel was made; its pages stay unseen and its scripts
    // answer with no value.
    return std::make_unique<AndroidWebView>(views_, id, std::move(panel), std::move(state));
}

void AndroidWebViews::PageLoaded(int panel, std::string url) { views_->Queue({panel, 0, std::move(url)}); }

void AndroidWebViews::ScriptDone(int panel, int request, std::optional<std::string> value) {
    // Request 0 would pass for a page load, where Pump reads the text without checking that there
    // is one.
    if (request > 0) views_->Queue({panel, request, std::move(value)});
}

// Delivers what was queued before the call, in order, on the thread that owns `panels`. Reports
// queued by the callbacks themselves wait for the next Pump.
void AndroidWebViews::Pump() {
    Views& views = *views_;
    {
        // Held for the swap alone: a callback may call EvaluateScript, which can lock the same
        // mutex in Queue and would otherwise deadlock.
        std::lock_guard lock(views.mutex);
        views.delivering.swap(views.reports);
    }
    for (Report& report : views.delivering) {
        const auto found = views.panels.find(report.panel);
        // The locked pointer keeps the state alive through the callback, even if the callback
        // destroys its view.
        const std::shared_ptr<Panel> panel = found == views.panels.end() ? nullptr : found->second.lock();
        if (!panel) continue;
        if (report.request == 0) {
            if (panel->onPageLoaded)
                InvokeCallback({"web view page-loaded callback"}, [&] { panel->onPageLoaded(*report.text); });
            continue;
        }
        const auto script = panel->scripts.find(report.request);
        if (script == panel->scripts.end()) continue;
        // Taken out of the map before the call, because the callback may evaluate another script
        // and so change the map. It also means each request is answered once.
        WebScriptDone done = std::move(script->second);
        panel->scripts.erase(script);
        InvokeCallback({"web view script callback"}, [&] { done(std::move(report.text)); });
    }
    // Has to be empty before the next swap, or these reports would go back into the queue and be
    // delivered again.
    views.delivering.clear();
}

}  // namespace engine
