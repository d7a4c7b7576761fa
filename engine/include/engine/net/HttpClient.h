// HttpClient: HTTP and HTTPS transfers that run in the background of the frame.
//
// A transfer starts inside Send and then advances in the routine stage of each frame
// (libcurl's multi interface, never blocking). Its completion runs on the main thread in
// the routine stage of the first frame that finds the answer in, never inside Send, and
// before the routines resume: a routine awaiting it goes on in that same frame.
// Connections are kept and reused between transfers to the same host. Only http:// and
// https:// URLs are fetched, redirects are not followed (a 3xx is a response like any
// other), a body longer than the request's limit fails the transfer as it arrives, and TLS
// certificates and host names are always verified.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/EngineService.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

class HttpClient final : public EngineService {
public:
    static constexpr ServiceSlot Slot = ServiceSlot::Transfers;
    using Completion = std::function<void(HttpResponse& response)>;

    explicit HttpClient(Engine& engine);
    ~HttpClient() override;

    // Starts the transfer now. `onDone` (may be empty) runs exactly once, unless the
    // engine shuts down first. Header fields holding a line break are not sent.
    void Send(HttpRequest request, Completion onDone);
    // Transfers started and not yet delivered.
    int InFlight() const;

    void RoutineStage() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
