// HttpClient against a real server on 127.0.0.1, over plain HTTP and over TLS.
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"
#include "support/FramePump.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

using testing_support::CannedResponse;
using testing_support::LocalHttpServer;
using testing_support::PumpUntil;
using testing_support::RecordedRequest;

// Runs the client inside an Engine against a local server object and compares two views of each
// transfer: the response handed to the completion, and the request the server recorded. A test
// sets its routes first, builds a request, and passes it to Send with a completion that writes to
// a local variable. Nothing arrives until frames run, so PumpUntil steps the engine until that
// variable changes. This suite runs once per scheme, plain and TLS, while the failure suite
// further down sets up its own server, or none.
class HttpClientTest : public ::testing::TestWithParam<LocalHttpServer::Scheme> {
protected:
    HttpClientTest() : server(GetParam()) {}

    HttpRequest Request(std::string_view path, std::string method = "GET") const {
        HttpRequest request;
        request.method = std::move(method);
        request.url = server.Url(path);
        // Without this file the client cannot verify the test server's certificate, and the Https
        // runs would fail before a request is sent.
        request.extraCaFile = server.CertificateFile();
        return request;
    }

    // Sends and runs frames until the completion arrives.
    HttpResponse Fetch(HttpRequest request) {
        std::optional<HttpResponse> received;
        // The completion writes into a local of this function, which is why the frames are pumped
        // here, before the function returns.
        client.Send(std::move(request), [&](HttpResponse& response) { received = std::move(response); });
        PumpUntil(engine, [&] { return received.has_value(); });
        // If the pump returns with no completion, the caller gets a default response and its
        // expectations fail, instead of an exception from an empty optional.
        return received.value_or(HttpResponse{});
    }

    RecordedRequest LastRequest() const {
        const auto requests = server.Requests();
        // Calling back() on an empty vector is undefined, so a default record stands in when no
        // request has reached the server.
        return requests.empty() ? RecordedRequest{} : requests.back();
    }

    LocalHttpServer server;
    Engine engine;
    // Taken from the engine, so it must stay declared after it. Members are destroyed in reverse
    // order, so the engine goes before the server it may still be connected to.
    HttpClient& client = engine.Service<HttpClient>();
};

TEST_P(HttpClientTest, DeliversStatusHeadersAndBody) {
    // The body is five characters but fifteen bytes in UTF-8, so a length counted in characters
    // would cut it. The header is set in lower case and looked up below in mixed case.
    server.Route("/hello", CannedResponse{200, "こんにちは", {{"access-token", "t1"}}});
    const HttpResponse response = Fetch(Request("/hello"));
    EXPECT_TRUE(response.completed) << response.error;
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.body, "こんにちは");
    ASSERT_TRUE(response.headers.Find("Access-Token"));
    EXPECT_EQ(*response.headers.Find("Access-Token"), "t1");
    EXPECT_TRUE(response.error.empty());
}

TEST_P(HttpClientTest, SendsTheMethodAndBodyAsGivenForEveryMethod) {
    server.Route("/echo", CannedResponse{200, "ok", {}});
    // GET and DELETE are in the list too: a body given with them must be sent, not dropped because
    // of the method.
    for (const char* method : {"GET", "POST", "PUT", "PATCH", "DELETE"}) {
        HttpRequest request = Request("/echo?x=1", method);
        request.body = R"({"a":1})";
        request.headers.Set("Content-Type", "application/json");
        ASSERT_TRUE(Fetch(std::move(request)).completed);
        const RecordedRequest seen = LastRequest();
        EXPECT_EQ(seen.method, method);
        EXPECT_EQ(seen.target, "/echo?x=1");
        EXPECT_EQ(seen.body, R"({"a":1})") << method;
        EXPECT_EQ(seen.Header("Content-Type"), "application/json") << method;
        // libcurl can add "Expect: 100-continue" to a request with a body and then wait for an
        // interim answer, so its absence is checked for each method.
        EXPECT_FALSE(seen.HasHeader("Expect"));
    }
}

TEST_P(HttpClientTest, WithoutABodySendsNoLengthAndNoContentType) {
    server.Route("/empty", CannedResponse{200, "", {}});
    for (const char* method : {"GET", "POST", "PUT", "PATCH", "DELETE"}) {
        ASSERT_TRUE(Fetch(Request("/empty", method)).completed) << method;
        const RecordedRequest seen = LastRequest();
        EXPECT_EQ(seen.method, method);
        EXPECT_FALSE(seen.hasBody) << method;
        // libcurl gives a plain POST a form Content-Type of its own accord, so a request that set
        // none must not show one here.
        EXPECT_FALSE(seen.HasHeader("Content-Type")) << method;
    }
}

TEST_P(HttpClientTest, SendsCustomHeadersAndNoHeaderWithALineBreak) {
    server.Route("/h", CannedResponse{});
    HttpRequest request = Request("/h");
    request.headers.Set("uid", "user@example.com");
    // An empty value must still reach the server as a header. libcurl reads a name followed by a
    // bare colon as an order to leave that header out, so this case needs its own form.
    request.headers.Set("X-Empty", "");
    // Written out as it stands, this value would end its line early and start a second header,
    // X-Injected. The whole header is left out, and the rest of the request still goes through.
    request.headers.Set("X-Evil", "a\r\nX-Injected: 1");
    testing_support::LogCapture log;
    ASSERT_TRUE(Fetch(std::move(request)).completed);
    const RecordedRequest seen = LastRequest();
    EXPECT_EQ(seen.Header("uid"), "user@example.com");
    EXPECT_TRUE(seen.HasHeader("X-Empty"));
    EXPECT_FALSE(seen.HasHeader("X-Evil"));
    EXPECT_FALSE(seen.HasHeader("X-Injected"));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("X-Evil"), std::string::npos);
    // "Injected" occurs in the value but not in the name X-Evil, so finding it would mean the
    // value was written to the log.
    EXPECT_EQ(log.errors[0].find("Injected"), std::string::npos) << "the value must not be logged";
}

TEST_P(HttpClientTest, CompletesInAFrameNeverInsideSend) {
    server.Route("/quick", CannedResponse{});
    bool done = false;
    client.Send(Request("/quick"), [&](HttpResponse&) { done = true; });
    // No frame has run yet, so the completion cannot have been called, however fast the server is.
    // The transfer counts as in flight until it completes.
    EXPECT_FALSE(done);
    EXPECT_EQ(client.InFlight(), 1);
    PumpUntil(engine, [&] { return done; });
    EXPECT_EQ(client.InFlight(), 0);
}

TEST_P(HttpClientTest, CompletesInTheFirstFrameAfterTheAnswerIsIn) {
    server.Route("/ping", CannedResponse{200, "pong", {}});
    // The first transfer opens the connection, the others reuse it.
    for (int round = 0; round < 3; ++round) {
        // The server's count keeps growing over the rounds, so each round compares with its own
        // starting value to recognise its own answer.
        const int answeredBefore = server.ResponsesSent();
        bool done = false;
        client.Send(Request("/ping"), [&](HttpResponse&) { done = true; });
        const int frames = testing_support::FramesAfterAnswer(
            engine, [&] { return server.ResponsesSent() > answeredBefore; }, [&] { return done; });
        EXPECT_GE(frames, 0) << "round " << round;
        // One frame is allowed because the answer can come in just after a frame has looked for
        // it.
        EXPECT_LE(frames, 1) << "round " << round;
    }
}

TEST_P(HttpClientTest, ReusesTheConnectionForLaterTransfers) {
    server.Route("/a", CannedResponse{});
    // Each fetch finishes before the next begins, so a single connection can serve all three.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Fetch(Request("/a")).completed);
    EXPECT_EQ(server.ConnectionsAccepted(), 1);
}

TEST_P(HttpClientTest, AServerThatNeverAnswersEndsAtTheTotalTimeOut) {
    server.RouteSilent("/silent");
    HttpRequest request = Request("/silent");
    // The route never answers, so this limit is what ends the transfer. It is short to keep the
    // test quick.
    request.totalTimeout = std::chrono::milliseconds(300);
    const HttpResponse response = Fetch(std::move(request));
    EXPECT_FALSE(response.completed);
    // No status line arrived, so the status stays 0.
    EXPECT_EQ(response.statusCode, 0);
    EXPECT_FALSE(response.error.empty());
}

INSTANTIATE_TEST_SUITE_P(Schemes, HttpClientTest,
                         ::testing::Values(LocalHttpServer::Scheme::Http, LocalHttpServer::Scheme::Https),
                         [](const auto& param) {
                             // Becomes the last part of the test name, as in
                             // Schemes/HttpClientTest.DeliversStatusHeadersAndBody/Https.
                             // GoogleTest wants these names unique and free of spaces and
                             // punctuation.
                             return param.param == LocalHttpServer::Scheme::Http ? "Http" : "Https";
                         });

class HttpClientFailureTest : public ::testing::Test {
protected:
    HttpResponse Fetch(HttpRequest request) {
        std::optional<HttpResponse> received;
        client.Send(std::move(request), [&](HttpResponse& response) { received = std::move(response); });
        PumpUntil(engine, [&] { return received.has_value(); });
        return received.value_or(HttpResponse{});
    }

    Engine engine;
    HttpClient& client = engine.Service<HttpClient>();
};

TEST_F(HttpClientFailureTest, ARefusedConnectionIsReportedWithTheTransportsText) {
    HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort()) + "/";
    const HttpResponse response = Fetch(std::move(request));
    EXPECT_FALSE(response.completed);
    EXPECT_EQ(response.statusCode, 0);
    EXPECT_FALSE(response.error.empty());
}

TEST_F(HttpClientFailureTest, VerifiesCertificatesWithoutTheExtraCaFile) {
    LocalHttpServer server(LocalHttpServer::Scheme::Https);
    server.Route("/", CannedResponse{});
    HttpRequest request;
    request.url = server.Url("/");
    const HttpResponse response = Fetch(std::move(request));
    EXPECT_FALSE(response.completed);
    // The handshake fails before any HTTP is sent, so the server has no request on record.
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpClientFailureTest, RefusesATrustedCertificateMadeForAnotherName) {
    LocalHttpServer server(LocalHttpServer::Scheme::HttpsForAnotherName);
    server.Route("/", CannedResponse{});
    HttpRequest request;
    request.url = server.Url("/");
    // The issuer is accepted this time, which leaves the name in the certificate as the reason for
    // the refusal.
    request.extraCaFile = server.CertificateFile();
    const HttpResponse response = Fetch(std::move(request));
    EXPECT_FALSE(response.completed);
    EXPECT_NE(response.error.find("localhost"), std::string::npos) << response.error;
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpClientFailureTest, FetchesNothingButHttpAndHttps) {
    // The file URL names a file found on most Linux systems, so a client that accepted the scheme
    // would give itself away with a body.
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/", "gopher://127.0.0.1/"}) {
        HttpRequest request;
        request.url = url;
        const HttpResponse response = Fetch(std::move(request));
        EXPECT_FALSE(response.completed) << url;
        EXPECT_TRUE(response.body.empty()) << url;
    }
}

TEST_F(HttpClientFailureTest, ACompletionMayStartTheNextTransfer) {
    LocalHttpServer server;
    server.Route("/first", CannedResponse{200, "1", {}});
    server.Route("/second", CannedResponse{200, "2", {}});
    std::string order;
    HttpRequest first;
    first.url = server.Url("/first");
    client.Send(std::move(first), [&](HttpResponse& response) {
        order += response.body;
        HttpRequest second;
        second.url = server.Url("/second");
        // Runs in a later frame, when the outer completion has returned and its locals are gone,
        // so it uses nothing but `order`, which belongs to the test.
        client.Send(std::move(second), [&](HttpResponse& next) { order += next.body; });
    });
    PumpUntil(engine, [&] { return order.size() == 2; });
    EXPECT_EQ(order, "12");
}

}  // namespace
}  // namespace engine
