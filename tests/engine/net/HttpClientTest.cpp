// HttpClient against a real server on 127.0.0.1, over plain HTTP and over TLS.
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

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

// Sends requests through an engine's HttpClient to a server on this machine and compares what the
// server recorded with what the completion received. Send only starts a transfer; its completion
// runs while PumpUntil turns the engine's frames, and Fetch joins the two steps into one blocking
// call. The tests of this first fixture run once per scheme against its own server, with the
// certificate file already in the request. The second fixture has no server, so its tests build
// their requests by hand and cover unreachable servers, refused certificates and other URL
// schemes. GoogleTest builds the fixture anew for each test, so connection and request counts
// start afresh.
class HttpClientTest : public ::testing::TestWithParam<LocalHttpServer::Scheme> {
protected:
    HttpClientTest() : server(GetParam()) {}

    // Fills in the certificate file for both schemes, so a test need not know which one it runs
    // under. Without that file the TLS server is refused, as
    // VerifiesCertificatesWithoutTheExtraCaFile shows.
    HttpRequest Request(std::string_view path, std::string method = "GET") const {
        HttpRequest request;
        request.method = std::move(method);
        request.url = server.Url(path);
        request.extraCaFile = server.CertificateFile();
        return request;
    }

    // Sends and runs frames until the completion arrives.
    HttpResponse Fetch(HttpRequest request) {
        // Stays empty until the completion runs, which tells "not yet" apart from a response that
        // arrived with empty fields.
        std::optional<HttpResponse> received;
        // The response comes as a mutable reference, so it can be moved out. The lambda writes to
        // a local of this method, so the frames that run it have to be pumped before the method
        // returns.
        client.Send(std::move(request), [&](HttpResponse& response) { received = std::move(response); });
        PumpUntil(engine, [&] { return received.has_value(); });
        // If pumping ended with nothing received, a default response goes back, and the test fails
        // on its own expectations instead of on reading an empty optional.
        return received.value_or(HttpResponse{});
    }

    // Returns a copy of the newest record. With no request recorded it gives a default one,
    // because back() on an empty vector is undefined.
    RecordedRequest LastRequest() const {
        const auto requests = server.Requests();
        return requests.empty() ? RecordedRequest{} : requests.back();
    }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. The client is a reference obtained from the engine, so it must follow it, and the
    // server outlives the engine that talks to it.
    LocalHttpServer server;
    Engine engine;
    HttpClient& client = engine.Service<HttpClient>();
};

TEST_P(HttpClientTest, DeliversStatusHeadersAndBody) {
    // The body is five characters of three UTF-8 bytes each, so a loss or conversion of bytes
    // would show. The header name is sent in lower case and looked up below in another case.
    server.Route("/hello", CannedResponse{200, "こんにちは", {{"access-token", "t1"}}});
    const HttpResponse response = Fetch(Request("/hello"));
    EXPECT_TRUE(response.completed) << response.error;
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.body, "こんにちは");
    // An ASSERT, because the next line dereferences what Find returns.
    ASSERT_TRUE(response.headers.Find("Access-Token"));
    EXPECT_EQ(*response.headers.Find("Access-Token"), "t1");
    EXPECT_TRUE(response.error.empty());
}

TEST_P(HttpClientTest, SendsTheMethodAndBodyAsGivenForEveryMethod) {
    server.Route("/echo", CannedResponse{200, "ok", {}});
    // GET and DELETE are in the list on purpose: a body given with them must be sent too and must
    // not change the method.
    for (const char* method : {"GET", "POST", "PUT", "PATCH", "DELETE"}) {
        HttpRequest request = Request("/echo?x=1", method);
        request.body = R"({"a":1})";
        request.headers.Set("Content-Type", "application/json");
        ASSERT_TRUE(Fetch(std::move(request)).completed);
        const RecordedRequest seen = LastRequest();
        EXPECT_EQ(seen.method, method);
        // The query has to stay in the request target: the route is "/echo", while the server sees
        // "/echo?x=1".
        EXPECT_EQ(seen.target, "/echo?x=1");
        EXPECT_EQ(seen.body, R"({"a":1})") << method;
        EXPECT_EQ(seen.Header("Content-Type"), "application/json") << method;
        // An Expect header would ask the server for an interim answer before the body is sent.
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
        // libcurl by itself labels POST data as a form, so the absence of the header is worth
        // checking for each method.
        EXPECT_FALSE(seen.HasHeader("Content-Type")) << method;
    }
}

TEST_P(HttpClientTest, SendsCustomHeadersAndNoHeaderWithALineBreak) {
    server.Route("/h", CannedResponse{});
    HttpRequest request = Request("/h");
    request.headers.Set("uid", "user@example.com");
    // An empty value still has to produce a header. The check below uses HasHeader, since the
    // value itself has nothing to compare.
    request.headers.Set("X-Empty", "");
    // Written out raw, this value would end its own line after "a" and make the rest a second
    // header, X-Injected. The whole header is to be left out, not cut at the break.
    request.headers.Set("X-Evil", "a\r\nX-Injected: 1");
    // The capture starts after the headers are set, so the one error expected below has to come
    // from sending them, not from Set.
    testing_support::LogCapture log;
    ASSERT_TRUE(Fetch(std::move(request)).completed);
    const RecordedRequest seen = LastRequest();
    EXPECT_EQ(seen.Header("uid"), "user@example.com");
    EXPECT_TRUE(seen.HasHeader("X-Empty"));
    EXPECT_FALSE(seen.HasHeader("X-Evil"));
    EXPECT_FALSE(seen.HasHeader("X-Injected"));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("X-Evil"), std::string::npos);
    EXPECT_EQ(log.errors[0].find("Injected"), std::string::npos) << "the value must not be logged";
}

TEST_P(HttpClientTest, CompletesInAFrameNeverInsideSend) {
    server.Route("/quick", CannedResponse{});
    bool done = false;
    client.Send(Request("/quick"), [&](HttpResponse&) { done = true; });
    // No frame has run since Send, so even an answer that is already in must not have reached the
    // completion.
    EXPECT_FALSE(done);
    // The transfer counts as in flight as soon as Send returns, and no longer once its completion
    // has run and the pump has stopped.
    EXPECT_EQ(client.InFlight(), 1);
    PumpUntil(engine, [&] { return done; });
    EXPECT_EQ(client.InFlight(), 0);
}

TEST_P(HttpClientTest, CompletesInTheFirstFrameAfterTheAnswerIsIn) {
    server.Route("/ping", CannedResponse{200, "pong", {}});
    // The first transfer opens the connection, the others reuse it.
    for (int round = 0; round < 3; ++round) {
        // The server's count keeps growing over the rounds, so each round compares with its own
        // starting value. If two answers went out before, the third one makes the condition true.
        const int answeredBefore = server.ResponsesSent();
        bool done = false;
        client.Send(Request("/ping"), [&](HttpResponse&) { done = true; });
        const int frames = testing_support::FramesAfterAnswer(
            engine, [&] { return server.ResponsesSent() > answeredBefore; }, [&] { return done; });
        EXPECT_GE(frames, 0) << "round " << round;
        // One frame is the most that may pass between the server's answer and the completion. A
        // client that looked at its transfers less often would fail here, though its responses
        // were right.
        EXPECT_LE(frames, 1) << "round " << round;
    }
}

TEST_P(HttpClientTest, ReusesTheConnectionForLaterTransfers) {
    server.Route("/a", CannedResponse{});
    // Each Fetch ends before the next begins, so the transfers never overlap and one connection is
    // enough for all three.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Fetch(Request("/a")).completed);
    EXPECT_EQ(server.ConnectionsAccepted(), 1);
}

// The connect time-out covers reaching the server only: an accepted connection that never
// answers is held until the total time-out.
TEST_P(HttpClientTest, AServerThatNeverAnswersEndsAtTheTotalTimeOutNotTheConnectOne) {
    server.RouteSilent("/silent");
    HttpRequest request = Request("/silent");
    // Room for a TLS handshake on a busy machine (it counts as connecting).
    request.connectTimeout = std::chrono::milliseconds(600);
    // Four times the connect time-out, so the elapsed time tells which of the two ended the
    // transfer.
    request.totalTimeout = std::chrono::milliseconds(2400);
    const auto start = std::chrono::steady_clock::now();
    const HttpResponse response = Fetch(std::move(request));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(response.completed);
    // No status line ever came, so the status stays 0.
    EXPECT_EQ(response.statusCode, 0);
    EXPECT_FALSE(response.error.empty());
    // Ending at the connect time-out would take about 600 ms and fail here. The bound lies 100 ms
    // under the total time-out to allow for timer differences, and the upper one leaves room for a
    // slow machine.
    EXPECT_GE(elapsed, std::chrono::milliseconds(2300));
    EXPECT_LT(elapsed, std::chrono::seconds(10));
}

// A redirect is an answer like any other: its target, on this server or another, is never asked.
TEST_P(HttpClientTest, RedirectsAreDeliveredAndNeverFollowed) {
    // A second server of the same scheme, so that a redirect followed to another origin would
    // leave a request in its record.
    LocalHttpServer elsewhere(GetParam());
    server.Route("/target", CannedResponse{200, "followed", {}});
    elsewhere.Route("*", CannedResponse{200, "followed", {}});
    for (const int status : {301, 302, 303, 307, 308}) {
        // The three forms a location takes here: absolute on the same server, absolute on another
        // one, and a path alone. With five statuses that makes fifteen rounds.
        for (const std::string& location : {server.Url("/target"), elsewhere.Url("/target"), std::string("/target")}) {
            SCOPED_TRACE(std::to_string(status) + " to " + location);
            // Routing the same path again replaces its answer, which gives each round its own
            // status and location.
            server.Route("/moved", CannedResponse{status, "moved", {{"Location", location}}});
            const std::size_t asked = server.Requests().size();
            // Following a 307 keeps the method, so that status is tried with POST and the others
            // with GET.
            const HttpResponse response = Fetch(Request("/moved", status == 307 ? "POST" : "GET"));
            EXPECT_TRUE(response.completed) << response.error;
            EXPECT_EQ(response.statusCode, status);
            EXPECT_EQ(response.body, "moved");
            ASSERT_TRUE(response.headers.Find("Location"));
            EXPECT_EQ(*response.headers.Find("Location"), location);
            // Exactly one more request than before, the one for "/moved". A followed redirect to
            // this server would make it two.
            EXPECT_EQ(server.Requests().size(), asked + 1);
        }
    }
    EXPECT_TRUE(elsewhere.Requests().empty());
}

// A body longer than the request's limit fails the transfer, keeps none of it and closes
// the connection, so that the rest of it is never read; a body at the limit is whole.
TEST_P(HttpClientTest, ABodyOverItsLimitFailsAndClosesTheConnection) {
    // This is 65536, the number that the expected error text below spells out. Change both
    // together.
    constexpr std::size_t Limit = 64 * 1024;
    server.Route("/exact", CannedResponse{200, std::string(Limit, 'e'), {}});
    server.Route("/over", CannedResponse{200, std::string(Limit + 1, 'o'), {}});
    // A small answer that says it is huge: the limit holds whatever the length says.
    server.Route("/huge", CannedResponse{200, std::string(40 * 1024 * 1024, 'h'), {}});
    const auto limited = [&](std::string_view path) {
        HttpRequest request = Request(path);
        request.maxBodyBytes = Limit;
        return Fetch(std::move(request));
    };
    const HttpResponse exact = limited("/exact");
    EXPECT_TRUE(exact.completed) << exact.error;
    EXPECT_EQ(exact.body.size(), Limit);
    // A body of exactly the limit leaves the connection usable, and this count of one is where the
    // loop below starts.
    EXPECT_EQ(server.ConnectionsAccepted(), 1);
    int connections = 1;
    for (const char* path : {"/over", "/huge"}) {
        SCOPED_TRACE(path);
        const HttpResponse over = limited(path);
        EXPECT_FALSE(over.completed);
        // The status line came before the body grew too long, so the status is still reported.
        // Only the body is dropped.
        EXPECT_EQ(over.statusCode, 200);
        EXPECT_TRUE(over.body.empty());
        EXPECT_EQ(over.error, "the response body is longer than the limit of 65536 bytes: the transfer was "
                              "stopped and its connection closed");
        // The next transfer cannot reuse the connection that was cut.
        EXPECT_TRUE(limited("/exact").completed);
        // Trace: "/over" runs on connection 1 and cuts it, and "/exact" opens connection 2. Then
        // "/huge" reuses 2 and cuts it, and the last "/exact" opens 3.
        EXPECT_EQ(server.ConnectionsAccepted(), ++connections);
    }
    HttpRequest unlimited = Request("/over");
    // Zero means no limit: the same answer that failed above now arrives whole, with its 65537
    // bytes.
    unlimited.maxBodyBytes = 0;
    EXPECT_EQ(Fetch(std::move(unlimited)).body.size(), Limit + 1);
}

INSTANTIATE_TEST_SUITE_P(Schemes, HttpClientTest,
                         ::testing::Values(LocalHttpServer::Scheme::Http, LocalHttpServer::Scheme::Https),
                         [](const auto& param) {
                             // The returned word becomes the end of each test's name. GoogleTest
                             // needs it to be unique in the suite and free of spaces and
                             // punctuation.
                             return param.param == LocalHttpServer::Scheme::Http ? "Http" : "Https";
                         });

// Has no scheme parameter and no server of its own. Its tests set the URL, the time-outs and the
// certificate file themselves, since what they leave out is often the very point.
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

// A listener on 127.0.0.1 whose queue of connections waiting to be accepted is full: the
// kernel drops every further handshake, so a connection to it is never made.
class FullListener {
public:
    FullListener() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Both an input and an output: getsockname reads the size of the buffer from it and writes
        // back the size of the address, which the connect calls below then use.
        socklen_t length = sizeof address;
        // The port is still 0 here, so bind lets the kernel pick a free one and getsockname reads
        // it back into the address. A failed socket call leaves -1, which makes bind fail and is
        // reported here as well.
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listener_, 0) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            // A constructor cannot use the ASSERT macros, because they return a value, so the
            // failure is recorded and the port stays 0.
            ADD_FAILURE() << "cannot listen on 127.0.0.1";
            return;
        }
        port_ = ntohs(address.sin_port);
        // Never accepted: the first fills the queue, the others wait for room that never comes.
        for (int i = 0; i < 4; ++i) {
            // Non-blocking, because a blocking connect would hang here once the queue is full.
            const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(filler, reinterpret_cast<sockaddr*>(&address), length);
            fillers_.push_back(filler);
        }
        // Gives the kernel time to finish the filling handshake, so the queue is full before a
        // test connects.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~FullListener() {
        for (const int filler : fillers_) ::close(filler);
        if (listener_ >= 0) ::close(listener_);
    }
    // The object owns its descriptors; a copy would close the same ones a second time.
    FullListener(const FullListener&) = delete;
    FullListener& operator=(const FullListener&) = delete;

    int Port() const { return port_; }

private:
    int listener_ = -1;
    int port_ = 0;
    std::vector<int> fillers_;
};

// The total time-out is long; the connect time-out alone ends a server that cannot be reached.
TEST_F(HttpClientFailureTest, AServerThatCannotBeReachedEndsAtTheConnectTimeOut) {
    FullListener listener;
    HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(listener.Port()) + "/";
    request.connectTimeout = std::chrono::milliseconds(300);
    request.totalTimeout = std::chrono::seconds(15);
    const auto start = std::chrono::steady_clock::now();
    const HttpResponse response = Fetch(std::move(request));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(response.completed);
    EXPECT_EQ(response.statusCode, 0);
    EXPECT_FALSE(response.error.empty());
    // The lower bound leaves 50 ms of slack under the connect time-out. The upper one lies far
    // below the total of 15 seconds, so a transfer ended by the total time-out fails.
    EXPECT_GE(elapsed, std::chrono::milliseconds(250));
    EXPECT_LT(elapsed, std::chrono::seconds(5));
}

TEST_F(HttpClientFailureTest, ARefusedConnectionIsReportedWithTheTransportsText) {
    HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort()) + "/";
    const HttpResponse response = Fetch(std::move(request));
    EXPECT_FALSE(response.completed);
    EXPECT_EQ(response.statusCode, 0);
    // The wording belongs to the transport, so only the presence of a text is checked.
    EXPECT_FALSE(response.error.empty());
}

TEST_F(HttpClientFailureTest, VerifiesCertificatesWithoutTheExtraCaFile) {
    LocalHttpServer server(LocalHttpServer::Scheme::Https);
    server.Route("/", CannedResponse{});
    HttpRequest request;
    request.url = server.Url("/");
    const HttpResponse response = Fetch(std::move(request));
    EXPECT_FALSE(response.completed);
    // The handshake has to fail before any HTTP is sent, so the server must not have seen a
    // request.
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpClientFailureTest, RefusesATrustedCertificateMadeForAnotherName) {
    LocalHttpServer server(LocalHttpServer::Scheme::HttpsForAnotherName);
    server.Route("/", CannedResponse{});
    HttpRequest request;
    request.url = server.Url("/");
    // With this file the issuer is accepted, which leaves the name as the only ground for
    // refusing. The test above covers the opposite case.
    request.extraCaFile = server.CertificateFile();
    const HttpResponse response = Fetch(std::move(request));
    EXPECT_FALSE(response.completed);
    EXPECT_NE(response.error.find("localhost"), std::string::npos) << response.error;
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpClientFailureTest, FetchesNothingButHttpAndHttps) {
    // If the file URL were opened, the file's content would show up as the body, which the loop
    // expects to be empty.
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
        // This completion runs after the outer one has returned, when the first response and the
        // second request object are gone. It therefore touches only the string, which lives until
        // the test ends.
        client.Send(std::move(second), [&](HttpResponse& next) { order += next.body; });
    });
    // Each body is one character, so a length of two means that both completions have run.
    PumpUntil(engine, [&] { return order.size() == 2; });
    EXPECT_EQ(order, "12");
}

}  // namespace
}  // namespace engine
