// HttpClient over the browser's XMLHttpRequest (emscripten's Fetch API).
//
// The browser runs the transfer and calls back between frames; the callback only marks
// it finished, and the routine stage delivers, as the desktop transport does. What a page
// may not do is the browser's to refuse: a cross-origin request the server does not allow,
// a header a page may not set, response headers the server does not expose. Such a
// refusal reaches the completion as a failure with its reason, never as a response.
#include "engine/net/HttpClient.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "BodyLimit.h"
#include "FinishedTransfers.h"
#include "engine/core/FaultBoundary.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Header names the browser sets itself and refuses from a page (the Fetch standard's
// forbidden request headers); the XMLHttpRequest would drop them with only a console line.
bool IsForbiddenRequestHeader(std::string_view name) {
    static constexpr std::string_view Forbidden[] = {
        "Accept-Charset", "Accept-Encoding", "Access-Control-Request-Headers", "Access-Control-Request-Method",
        "Connection", "Content-Length", "Cookie", "Cookie2", "Date", "DNT", "Expect", "Host", "Keep-Alive",
        "Origin", "Referer", "Set-Cookie", "TE", "Trailer", "Transfer-Encoding", "Upgrade", "Via"};
    for (std::string_view forbidden : Forbidden) {
        if (HttpHeaders::NamesEqual(name, forbidden)) return true;
    }
    const auto startsWith = [&](std::string_view prefix) {
        return name.size() >= prefix.size() && HttpHeaders::NamesEqual(name.substr(0, prefix.size()), prefix);
    };
    return startsWith("Proxy-") || startsWith("Sec-");
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

struct Transfer {
    HttpRequest request;
    HttpClient::Completion onDone;
    std::vector<std::string> headerStrings;  // name, value, name, value...
    std::vector<const char*> headerPointers;  // the same, null-terminated, for the fetch
    std::chrono::steady_clock::time_point started;
    emscripten_fetch_t* fetch = nullptr;
    std::string refusal;  // set when the request was not sent
    bool overLimit = false;  // the body grew past the request's limit
    bool finished = false;
};

void OnFinished(emscripten_fetch_t* fetch) { static_cast<Transfer*>(fetch->userData)->finished = true; }

// The browser keeps the body until the end; a body that says it is, or has grown, too long
// ends the transfer here (the browser reports progress at least once before the end, so
// none escapes), and the routine stage aborts it as it takes it up.
void OnProgress(emscripten_fetch_t* fetch) {
    auto& t = *static_cast<Transfer*>(fetch->userData);
    const std::size_t limit = t.request.maxBodyBytes;
    if (limit == 0 || t.finished) return;
    if (fetch->totalBytes > limit || fetch->dataOffset + fetch->numBytes > limit) {
        t.overLimit = true;
        t.finished = true;
    }
}

void ReadResponseHeaders(emscripten_fetch_t* fetch, HttpHeaders& headers) {
    const size_t length = emscripten_fetch_get_response_headers_length(fetch);
    if (length == 0) return;
    std::string text(length + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
    text.resize(length);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + start, end - start);
        const size_t colon = line.find(':');
        if (colon != std::string_view::npos && colon > 0) {
            std::string_view value = line.substr(colon + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
            headers.Add(line.substr(0, colon), value);
        }
        start = end + 2;
    }
}

}  // namespace

struct HttpClient::Impl {
    std::vector<std::unique_ptr<Transfer>> active;
    std::vector<std::unique_ptr<Transfer>> delivering;

    void Start(Transfer& t);
    static HttpResponse Result(Transfer& t);
};

HttpClient::HttpClient(Engine& engine) : EngineService(engine), impl_(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() {
    for (auto& transfer : impl_->active) {
        if (transfer->fetch) emscripten_fetch_close(transfer->fetch);
    }
}

int HttpClient::InFlight() const { return static_cast<int>(impl_->active.size()); }

void HttpClient::Impl::Start(Transfer& t) {
    const HttpRequest& request = t.request;
    const bool httpUrl = request.url.rfind("http://", 0) == 0 || request.url.rfind("https://", 0) == 0;
    if (!httpUrl) {
        t.refusal = "only http:// and https:// URLs are fetched";
    } else if (request.method.empty() || request.method.size() >= sizeof(emscripten_fetch_attr_t{}.requestMethod)) {
        t.refusal = "the request method is empty or too long";
    }
    if (!request.extraCaFile.empty()) {
        // Stricter, not looser: a server that only the extra file vouches for fails its TLS.
        static bool said = false;
        if (!std::exchange(said, true)) {
            Log::Info("HttpClient: the browser checks certificates against its own store; the extra CA file " +
                      request.extraCaFile + " is not used on a page");
        }
    }
    if (!t.refusal.empty()) {
        t.finished = true;
        return;
    }
    for (const HttpHeaders::Field& field : request.headers) {
        if (field.first.empty() || HasLineBreak(field.first) || HasLineBreak(field.second) ||
            field.first.find(':') != std::string::npos) {
            Log::Error("HttpClient: header \"" + (HasLineBreak(field.first) ? std::string("?") : field.first) +
                       "\" not sent: its name or value holds a line break");
            continue;
        }
        // Sending the request without it would be a different request than the one asked for.
        if (IsForbiddenRequestHeader(field.first)) {
            t.refusal = "not sent: the browser does not let a page set the header \"" + field.first + "\"";
            t.finished = true;
            return;
        }
        t.headerStrings.push_back(field.first);
        t.headerStrings.push_back(field.second);
    }
    for (const std::string& text : t.headerStrings) t.headerPointers.push_back(text.c_str());
    t.headerPointers.push_back(nullptr);

    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strncpy(attributes.requestMethod, request.method.c_str(), sizeof attributes.requestMethod - 1);
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.onsuccess = &OnFinished;
    attributes.onerror = &OnFinished;
    attributes.onprogress = &OnProgress;
    attributes.userData = &t;
    attributes.requestHeaders = t.headerPointers.data();
    // The browser has one time-out for the whole transfer; the connect limit is inside it.
    const auto limit = request.totalTimeout.count() > 0 ? request.totalTimeout : request.connectTimeout;
    attributes.timeoutMSecs = static_cast<unsigned long>(limit.count());
    if (request.body) {
        attributes.requestData = request.body->data();
        attributes.requestDataSize = request.body->size();
    }
    t.started = std::chrono::steady_clock::now();
    t.fetch = emscripten_fetch(&attributes, request.url.c_str());
}

HttpResponse HttpClient::Impl::Result(Transfer& t) {
    HttpResponse response;
    if (!t.refusal.empty()) {
        response.error = t.refusal;
        return response;
    }
    emscripten_fetch_t* fetch = t.fetch;
    if (t.overLimit) {
        response.statusCode = fetch->status;
        response.error = BodyOverLimitError(t.request.maxBodyBytes);
        emscripten_fetch_close(fetch);  // aborts a transfer still under way
        t.fetch = nullptr;
        return response;
    }
    // Status 0: no response reached the page (refused, unreachable, cross-origin, timed out).
    response.statusCode = fetch->status;
    response.completed = fetch->status != 0;
    if (response.completed) {
        ReadResponseHeaders(fetch, response.headers);
        if (fetch->data && fetch->numBytes > 0) response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    } else {
        const auto elapsed = std::chrono::steady_clock::now() - t.started;
        const auto limit = t.request.totalTimeout.count() > 0 ? t.request.totalTimeout : t.request.connectTimeout;
        response.error = limit.count() > 0 && elapsed >= limit
                             ? "the request timed out"
                             : "no response reached the page: the server is unreachable, or the browser refused "
                               "the request (cross-origin rules; the server must allow this page's origin)";
    }
    emscripten_fetch_close(fetch);
    t.fetch = nullptr;
    return response;
}

void HttpClient::Send(HttpRequest request, Completion onDone) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->onDone = std::move(onDone);
    impl_->Start(*transfer);
    impl_->active.push_back(std::move(transfer));
}

void HttpClient::RoutineStage() {
    std::vector<std::unique_ptr<Transfer>>& active = impl_->active;
    if (std::none_of(active.begin(), active.end(), [](const auto& t) { return t->finished; })) return;
    DeliverFinished(active, impl_->delivering, [](Transfer& transfer) {
        HttpResponse response = Impl::Result(transfer);
        if (transfer.onDone) InvokeCallback({"transfer completion"}, [&] { transfer.onDone(response); });
    });
}

}  // namespace engine
