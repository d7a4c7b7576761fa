// FrameWebViews: the views and their frames' events (frame_views.js holds the frames).
//
// [SECTION] Page side: the functions of frame_views.js
// [SECTION] FrameView: one frame, its margins and its scripts waiting for answers
// [SECTION] FrameWebViews: placing every frame and handing out its events
// [SECTION] Installation
#include "FrameWebViews.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FaultBoundary.h"
#include "engine/core/Log.h"
#include "engine/core/LoggedUrl.h"
#include "engine/platform/NativeWebView.h"

// [SECTION] Page side ----------------------------------------------------------------

extern "C" {
int pr_frame_create(int transparent);
void pr_frame_destroy(int id);
void pr_frame_load(int id, const char* url);
void pr_frame_place(int id, int visible, int left, int top, int right, int bottom);
void pr_frame_evaluate(int id, int request, const char* script);
int pr_frame_event_count();
int pr_frame_event_peek(int* id, int* kind, int* request);
void pr_frame_event_take(char* buffer, int size);
}

namespace engine::web {

namespace {

// As frame_views.js numbers them.
enum class FrameEvent { Loaded = 1, Answered = 2, Failed = 3 };

class FrameWebViews;

// [SECTION] FrameView ----------------------------------------------------------------

class FrameView final : public NativeWebView {
public:
    FrameView(std::shared_ptr<FrameWebViews> owner, const WebViewOptions& options, WebPageLoaded onPageLoaded);
    ~FrameView() override;
    FrameView(const FrameView&) = delete;
    FrameView& operator=(const FrameView&) = delete;

    void LoadUrl(const std::string& url) override {
        url_ = url;
        pr_frame_load(id_, url.c_str());
    }
    void EvaluateScript(const std::string& script, WebScriptDone done) override;
    void SetVisible(bool visible) override { visible_ = visible; }
    void SetMargins(const WebViewMargins& margins) override { margins_ = margins; }

    int Id() const { return id_; }
    const std::string& Url() const { return url_; }
    void Place() const {
        pr_frame_place(id_, visible_, margins_.left, margins_.top, margins_.right, margins_.bottom);
    }
    // Copied out first: the callback may destroy this view.
    WebPageLoaded PageLoadedCallback() const { return onPageLoaded_; }
    // The callback of script `request`, taken out of the waiting ones; empty when none.
    WebScriptDone TakeScriptCallback(int request);

private:
    struct Waiting {
        int request;
        WebScriptDone done;
    };

    std::shared_ptr<FrameWebViews> owner_;
    int id_;
    WebPageLoaded onPageLoaded_;
    std::string url_;  // the last one asked for
    bool visible_ = false;
    WebViewMargins margins_;
    int nextRequest_ = 1;
    std::vector<Waiting> waiting_;
};

// [SECTION] FrameWebViews ------------------------------------------------------------

class FrameWebViews final : public WebViewBackend, public std::enable_shared_from_this<FrameWebViews> {
public:
    std::unique_ptr<NativeWebView> Create(const WebViewOptions& options, WebPageLoaded onPageLoaded) override {
        return std::make_unique<FrameView>(shared_from_this(), options, std::move(onPageLoaded));
    }
    void Pump() override;

    void Add(FrameView& view) { views_.push_back(&view); }
    void Remove(FrameView& view) { std::erase(views_, &view); }

private:
    FrameView* Find(int id) const;
    void Deliver(FrameView& view, FrameEvent kind, int request, std::string text);

    std::vector<FrameView*> views_;
};

FrameView::FrameView(std::shared_ptr<FrameWebViews> owner, const WebViewOptions& options,
                     WebPageLoaded onPageLoaded)
    : owner_(std::move(owner)), id_(pr_frame_create(options.transparent)), onPageLoaded_(std::move(onPageLoaded)) {
    // A page's frame takes the browser's user agent and its zoom; neither can be set for it.
    if (!options.userAgent.empty()) {
        static bool told = false;
        if (!told) Log::Info("[web] a web panel in the browser keeps the browser's user agent");
        told = true;
    }
    owner_->Add(*this);
}

FrameView::~FrameView() {
    owner_->Remove(*this);
    pr_frame_destroy(id_);  // its events go with it: no answer arrives after the view
}

void FrameView::EvaluateScript(const std::string& script, WebScriptDone done) {
    const int request = nextRequest_++;
    waiting_.push_back({request, std::move(done)});
    pr_frame_evaluate(id_, request, script.c_str());
}

WebScriptDone FrameView::TakeScriptCallback(int request) {
    const auto found = std::find_if(waiting_.begin(), waiting_.end(),
                                    [&](const Waiting& waiting) { return waiting.request == request; });
    if (found == waiting_.end()) return {};
    WebScriptDone done = std::move(found->done);
    waiting_.erase(found);
    return done;
}

FrameView* FrameWebViews::Find(int id) const {
    const auto found = std::find_if(views_.begin(), views_.end(), [&](FrameView* view) { return view->Id() == id; });
    return found == views_.end() ? nullptr : *found;
}

void FrameWebViews::Pump() {
    for (const FrameView* view : views_) view->Place();
    // Only what was there before the first callback: an answer a callback causes waits
    // for the next frame, as a page's answer would.
    for (int pending = pr_frame_event_count(); pending > 0; --pending) {
        int id = 0, kind = 0, request = 0;
        const int size = pr_frame_event_peek(&id, &kind, &request);
        std::string text(static_cast<size_t>(size), '\0');
        pr_frame_event_take(text.data(), size);
        text.resize(static_cast<size_t>(size - 1));
        // Events of views destroyed by an earlier callback went with them.
        if (FrameView* view = Find(id)) Deliver(*view, static_cast<FrameEvent>(kind), request, std::move(text));
    }
}

void FrameWebViews::Deliver(FrameView& view, FrameEvent kind, int request, std::string text) {
    switch (kind) {
        case FrameEvent::Loaded:
            if (WebPageLoaded loaded = view.PageLoadedCallback()) InvokeCallback({"web page-loaded callback"}, [&] { loaded(text); });
            return;
        case FrameEvent::Answered:
            if (WebScriptDone done = view.TakeScriptCallback(request)) InvokeCallback({"web script callback"}, [&] { done(std::move(text)); });
            return;
        case FrameEvent::Failed:
            Log::Error(fmt::format("[web] cannot run a script in the web panel's page {}: {}",
                                   UrlForLog(view.Url()), text));
            if (WebScriptDone done = view.TakeScriptCallback(request)) InvokeCallback({"web script callback"}, [&] { done(std::nullopt); });
            return;
    }
}

}  // namespace

// [SECTION] Installation -------------------------------------------------------------

std::shared_ptr<WebViewBackend> MakeFrameWebViews() { return std::make_shared<FrameWebViews>(); }

}  // namespace engine::web
