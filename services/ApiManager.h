// ApiManager: the client of the application's JSON web API.
//
// One request is in flight at a time; calls made meanwhile wait in `connectionQueue`
// and each completion starts the first of them after its own callback has run. Every
// request carries `customHeaders`; a 200 response hands its "access-token", "client"
// and "uid" headers into them, so later requests carry the newest tokens. Requests run
// as routines on the ApiManager's scene object, and every callback runs on the main
// thread. Header values and tokens are never logged, nor a URL's query or fragment.
// A request always ends in one of its callbacks: a method outside the enumeration fails
// without being sent, and a request whose manager is destroyed in flight fails in the
// next frame; either way the queue moves on.
//
// Transfers are bounded by the connection and total time-outs of AppSetting (a server
// that never answers would otherwise hold the queue for ever) and trust the system's
// certificates plus the optional extra CA file named there.
//
// The headers, the tokens, the flag and the queue are run state: they live in the
// engine's session and end with the engine.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/image/Texture.h"
#include "engine/core/Session.h"
#include "engine/net/HttpResponse.h"
#include "engine/routine/Routine.h"
#include "services/AntiTamperParams.h"
#include "services/HttpMethod.h"
#include "services/NetworkErrorInfo.h"
#include "services/SendParams.h"
#include "shell/SingletonBehaviour.h"

namespace Ostrel {

class ApiManager : public SingletonBehaviour<ApiManager> {
public:
    using OnFinish = std::function<void(const std::string& body)>;
    using OnErrorFinish = std::function<void(const NetworkErrorInfo& error)>;
    using OnTexture = std::function<void(std::shared_ptr<engine::Texture> texture)>;

    // The client's state for one run of the engine; the static fields below reach it.
    struct State {
        std::map<std::string, std::string> customHeaders;
        AntiTamperParams antiTamperParams;
        bool isConnecting = false;
        std::deque<std::function<void()>> connectionQueue;
    };

    // Sent with every request; the application may change them at any time.
    static inline engine::SessionField<&State::customHeaders> customHeaders;
    static inline engine::SessionField<&State::antiTamperParams> antiTamperParams;
    static inline engine::SessionField<&State::isConnecting> isConnecting;
    // Deferred starts of the requests that arrived while one was in flight.
    static inline engine::SessionField<&State::connectionQueue> connectionQueue;

    static void Get(const std::string& url, SendParams sendParams = {}, OnFinish onFinish = {},
                    OnErrorFinish onErrorFinish = {}, bool paramsIsJson = false);
    static void Post(const std::string& url, SendParams sendParams = {}, OnFinish onFinish = {},
                     OnErrorFinish onErrorFinish = {}, bool paramsIsJson = false);
    static void Put(const std::string& url, SendParams sendParams = {}, OnFinish onFinish = {},
                    OnErrorFinish onErrorFinish = {}, bool paramsIsJson = false);
    static void Patch(const std::string& url, SendParams sendParams = {}, OnFinish onFinish = {},
                      OnErrorFinish onErrorFinish = {}, bool paramsIsJson = false);
    static void Delete(const std::string& url, SendParams sendParams = {}, OnFinish onFinish = {},
                       OnErrorFinish onErrorFinish = {}, bool paramsIsJson = false);

    static void SetAntiTamperParams(std::string appKey, std::string appSecret);

    // Downloads an image, ignoring the queue and sending no custom headers. `onFinish`
    // gets the decoded texture whatever the status, or none when the body is not a PNG
    // or JPEG; nothing is reported when the connection fails.
    static void GetTexture(const std::string& url, OnTexture onFinish);

    // Starts the request routine on the ApiManager's scene object.
    static void StartHttpRequest(HttpMethod method, const std::string& url, SendParams sendParams,
                                 OnFinish onFinish, OnErrorFinish onErrorFinish, bool paramsIsJson);

private:
    static engine::Routine HttpRequestRoutine(HttpMethod method, std::string url, SendParams sendParams,
                                              OnFinish onFinish, OnErrorFinish onErrorFinish,
                                              bool paramsIsJson);
    // Reports the outcome, then starts the first waiting request.
    static void EndRequest(const engine::HttpResponse& response, const OnFinish& onFinish,
                           const OnErrorFinish& onErrorFinish);
    static void StartNextWaiting();
    static engine::Routine TextureRoutine(std::string url, OnTexture onFinish);
};

}  // namespace Ostrel
