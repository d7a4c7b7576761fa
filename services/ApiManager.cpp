// ApiManager: the request routine, the queue and the image download.
#include "services/ApiManager.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/LoggedUrl.h"
#include "engine/crypto/Bytes.h"
#include "engine/image/ImageCodec.h"
#include "engine/net/HttpClient.h"
#include "engine/routine/RoutineScheduler.h"
#include "services/ServicesSetting.h"

namespace Ostrel {

namespace {

// Response headers carried over to later requests: EndRequest copies them into customHeaders after
// a 200, and the request routine sends all of those along.
constexpr const char* TokenHeaders[] = {"access-token", "client", "uid"};

using Transfer = engine::AsyncOperation<engine::HttpResponse>;

// Sends on the engine's HTTP client; the operation completes on the main thread.
std::shared_ptr<Transfer> Send(engine::HttpRequest request) {
    request.connectTimeout = ServicesSetting::HttpConnectTimeout();
    request.totalTimeout = ServicesSetting::HttpTimeout();
    request.maxBodyBytes = ServicesSetting::HttpMaxBodyBytes();
    request.extraCaFile = ServicesSetting::ExtraCaFile();
    auto transfer = std::make_shared<Transfer>();
    engine::Engine::Current().Service<engine::HttpClient>().Send(
        std::move(request),
        [transfer](engine::HttpResponse& response) { transfer->Complete(std::move(response)); });
    return transfer;
}

// The response of a request that never reached the network.
engine::HttpResponse NotSent(std::string reason) {
    // `completed` keeps its default; EndRequest reports the reason through the error callback only
    // while that is false.
    engine::HttpResponse response;
    response.error = std::move(reason);
    return response;
}

// Runs its action when destroyed, unless dismissed first.
class DropGuard {
public:
    explicit DropGuard(std::function<void()> action) : action_(std::move(action)) {}
    // A copy would run the action a second time.
    DropGuard(const DropGuard&) = delete;
    DropGuard& operator=(const DropGuard&) = delete;
    // As a coroutine local the guard lives in the frame, so this runs both on a normal exit and
    // when a suspended frame is destroyed.
    ~DropGuard() {
        if (action_) action_();
    }
    void Dismiss() { action_ = {}; }

private:
    std::function<void()> action_;
};

}  // namespace

// The five verbs differ only in the method they pass on. Parameters travel in the body for each of
// them, GET included, and not in the URL.
void ApiManager::Get(const std::string& url, SendParams sendParams, OnFinish onFinish,
                     OnErrorFinish onErrorFinish, bool paramsIsJson) {
    StartHttpRequest(HttpMethod::Get(), url, std::move(sendParams), std::move(onFinish),
                     std::move(onErrorFinish), paramsIsJson);
}

void ApiManager::Post(const std::string& url, SendParams sendParams, OnFinish onFinish,
                      OnErrorFinish onErrorFinish, bool paramsIsJson) {
    StartHttpRequest(HttpMethod::Post(), url, std::move(sendParams), std::move(onFinish),
                     std::move(onErrorFinish), paramsIsJson);
}

void ApiManager::Put(const std::string& url, SendParams sendParams, OnFinish onFinish,
                     OnErrorFinish onErrorFinish, bool paramsIsJson) {
    StartHttpRequest(HttpMethod::Put(), url, std::move(sendParams), std::move(onFinish),
                     std::move(onErrorFinish), paramsIsJson);
}

void ApiManager::Patch(const std::string& url, SendParams sendParams, OnFinish onFinish,
                       OnErrorFinish onErrorFinish, bool paramsIsJson) {
    StartHttpRequest(HttpMethod::Patch(), url, std::move(sendParams), std::move(onFinish),
                     std::move(onErrorFinish), paramsIsJson);
}

void ApiManager::Delete(const std::string& url, SendParams sendParams, OnFinish onFinish,
                        OnErrorFinish onErrorFinish, bool paramsIsJson) {
    StartHttpRequest(HttpMethod::Delete(), url, std::move(sendParams), std::move(onFinish),
                     std::move(onErrorFinish), paramsIsJson);
}

// Requests still waiting in the queue use the new parameters too, as a body is digested only when
// its request starts.
void ApiManager::SetAntiTamperParams(std::string appKey, std::string appSecret) {
    antiTamperParams = AntiTamperParams(std::move(appKey), std::move(appSecret));
}

void ApiManager::StartHttpRequest(HttpMethod method, const std::string& url, SendParams sendParams,
                                  OnFinish onFinish, OnErrorFinish onErrorFinish, bool paramsIsJson) {
    ApiManager* manager = Instance();
    // Without a manager there is no scene object to run the routine on, so neither callback is
    // called.
    if (!manager) return;
    engine::StartRoutine(manager->GetSceneObject(),
                         HttpRequestRoutine(method, url, std::move(sendParams), std::move(onFinish),
                                            std::move(onErrorFinish), paramsIsJson));
}

// Lets one request run at a time: a call either joins the queue or takes `isConnecting` and holds
// it until EndRequest. Any path added after the flag is set must end there too. The arguments are
// taken by value because the coroutine outlives the caller's own.
engine::Routine ApiManager::HttpRequestRoutine(HttpMethod method, std::string url, SendParams sendParams,
                                               OnFinish onFinish, OnErrorFinish onErrorFinish,
                                               bool paramsIsJson) {
    if (isConnecting) {
        // Holds copies of all arguments and later starts from the beginning. With A running, B and
        // C wait in that order; the end of A starts B, and the end of B starts C.
        connectionQueue->push_back(
            [=] { StartHttpRequest(method, url, sendParams, onFinish, onErrorFinish, paramsIsJson); });
        co_return;
    }
    isConnecting = true;

    const std::string verb = method.ToString();
    if (verb.empty()) {
        // The flag is already taken at this point, so a request that cannot be sent must also end
        // here to release it.
        EndRequest(NotSent(fmt::format("Ostrel::ApiManager: no HTTP verb for method type {}, not sent: {}",
                                       static_cast<int>(method.type), engine::UrlForLog(url))),
                   onFinish, onErrorFinish);
        co_return;
    }
    // The routine dies with the manager's scene object; the request must still end, or
    // `isConnecting` would hold the queue for good. Its frame is being destroyed inside
    // the scheduler then, so the ending waits for the next frame's task stage.
    DropGuard dropped([onErrorFinish, request = fmt::format("{} {}", verb, engine::UrlForLog(url))] {
        engine::Engine::Current().Tasks().Post([onErrorFinish, request] {
            EndRequest(NotSent(fmt::format("Ostrel::ApiManager: {} dropped: its scene object was destroyed",
                                           request)),
                       {}, onErrorFinish);
        });
    });

    engine::HttpRequest request;
    request.method = verb;
    request.url = url;
    if (sendParams.HasValue()) {
        // The digest has to cover the exact text that is sent, so the body is built once,
        // digested, and only then moved into the request.
        std::string body = sendParams.BodyText(paramsIsJson);
        request.headers.Set("Content-Type", "application/json");
        if (antiTamperParams->IsSet()) {
            customHeaders[std::string(AntiTamperParams::CheckAppKey)] = antiTamperParams->CheckAppValue(body);
        }
        request.body = std::move(body);
    }
    // After Content-Type, so that a custom "Content-Type" replaces it.
    for (const auto& [name, value] : customHeaders.Get()) request.headers.Set(name, value);

    const std::shared_ptr<Transfer> transfer = Send(std::move(request));
    co_await transfer;
    // Left armed, the guard would end the same request again later and release the flag while
    // another one may be running.
    dropped.Dismiss();
    EndRequest(transfer->Result(), onFinish, onErrorFinish);
}

// Only a completed transfer with status 200 is a success. Any other status, 404 or 204 alike,
// reports an error with the response body as its text; an incomplete transfer reports the client's
// error text.
void ApiManager::EndRequest(const engine::HttpResponse& response, const OnFinish& onFinish,
                            const OnErrorFinish& onErrorFinish) {
    // Released before the callbacks, so a request made inside one can start at once. The waiting
    // request taken out afterwards then finds the flag set and goes back into the queue.
    isConnecting = false;
    if (!response.completed) {
        if (onErrorFinish) onErrorFinish(NetworkErrorInfo{response.statusCode, response.error});
    } else if (response.statusCode == 200) {
        // Stored before onFinish runs, so a request made there already carries the new values. A
        // header missing from the response leaves its old value in place.
        for (const char* name : TokenHeaders) {
            if (const std::string* value = response.headers.Find(name)) customHeaders[name] = *value;
        }
        if (onFinish) onFinish(response.body);
    } else {
        if (onErrorFinish) onErrorFinish(NetworkErrorInfo{response.statusCode, response.body});
    }
    StartNextWaiting();
}

// Starts at most one request; the end of that one calls here again, which is how the queue drains.
void ApiManager::StartNextWaiting() {
    if (connectionQueue->empty()) return;
    // Taken out before it runs: it may queue itself again at the end.
    std::function<void()> next = std::move(connectionQueue->front());
    connectionQueue->pop_front();
    next();
}

void ApiManager::GetTexture(const std::string& url, OnTexture onFinish) {
    ApiManager* manager = Instance();
    if (!manager) return;
    engine::StartRoutine(manager->GetSceneObject(), TextureRoutine(url, std::move(onFinish)));
}

engine::Routine ApiManager::TextureRoutine(std::string url, OnTexture onFinish) {
    engine::HttpRequest request;
    request.url = url;
    const std::shared_ptr<Transfer> transfer = Send(std::move(request));
    co_await transfer;
    const engine::HttpResponse& response = transfer->Result();
    if (!response.completed) {
        // Nothing is delivered; the one who runs the program still learns why.
        engine::Log::Error(fmt::format("Ostrel::ApiManager: the image {} was not downloaded: {}",
                                       engine::UrlForLog(url), response.error));
        co_return;
    }
    std::shared_ptr<engine::Texture> texture;
    std::string why;
    if (auto decoded = engine::ImageCodec::Decode(engine::BytesOf(response.body), ServicesSetting::ImageLimit(), &why)) {
        texture = std::make_shared<engine::Texture>(std::move(*decoded));
    } else {
        engine::Log::Error(
            fmt::format("Ostrel::ApiManager: the image {} is not used: {}", engine::UrlForLog(url), why));
    }
    if (onFinish) onFinish(std::move(texture));
}

}  // namespace Ostrel
