// A transfer's completion that throws is logged once and counted; the other transfers
// finished in the same frame still complete, and the client goes on sending.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "support/FramePump.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

using testing_support::CannedResponse;
using testing_support::LocalHttpServer;

// Starts two transfers to one route before any frame runs, the first with a completion that
// throws, and pumps until the second has completed and the engine has counted a fault. A third
// transfer then goes through the same client. The log and the fault count are compared at the very
// end, so a second report made during the third transfer would show as well.
TEST(TransferFault, AThrowingCompletionLeavesTheOthersAndLaterTransfersAlone) {
    testing_support::LogCapture log;
    LocalHttpServer server;
    server.Route("/a", CannedResponse{200, "a", {}});
    Engine engine;
    HttpClient& client = engine.Service<HttpClient>();
    const auto request = [&](const char* path) {
        HttpRequest r;
        r.url = server.Url(path);
        return r;
    };
    std::vector<std::string> completed;
    client.Send(request("/a"), [](HttpResponse&) { throw std::runtime_error("first"); });
    client.Send(request("/a"), [&](HttpResponse& response) { completed.push_back("second " + response.body); });
    // Waits for both conditions, because either transfer may finish first.
    testing_support::PumpUntil(engine, [&] { return completed.size() == 1 && engine.FaultCount() == 1; });
    client.Send(request("/a"), [&](HttpResponse& response) { completed.push_back("third " + response.body); });
    testing_support::PumpUntil(engine, [&] { return completed.size() == 2; });

    EXPECT_EQ(completed, (std::vector<std::string>{"second a", "third a"}));
    // The logged text carries the exception's type and its message.
    EXPECT_EQ(log.errors, (std::vector<std::string>{"callback failed: transfer completion threw std::runtime_error: first"}));
    EXPECT_EQ(engine.FaultCount(), 1);
}

}  // namespace
}  // namespace engine
