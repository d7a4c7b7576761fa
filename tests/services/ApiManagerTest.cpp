// ApiManager against a real local server, over plain HTTP and over TLS: the queue, the
// bodies and headers it sends, the token carry-over and the error records.
#include "services/ApiManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/crypto/Bytes.h"
#include "engine/crypto/Digest.h"
#include "engine/image/ImageCodec.h"
#include "engine/net/HttpClient.h"
#include "engine/routine/RoutineScheduler.h"
#include "shell/KivConst.h"
#include "support/FramePump.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"

namespace Ostrel {
namespace {

using testing_support::CannedResponse;
using testing_support::LocalHttpServer;
using testing_support::PumpUntil;
using testing_support::RecordedRequest;

// Request parameters for the tests that send an object. JsonFields pairs each key with a member
// pointer, and a default Progress{} is sent as {"level":3,"name":"ice"}, so the defaults and the
// field order are part of the body expected below.
struct Progress {
    int level = 3;
    std::string name = "ice";
    static constexpr auto JsonFields() {
        return std::tuple{engine::JsonField{"level", &Progress::level},
                          engine::JsonField{"name", &Progress::name}};
    }
};

// The test parameter is the scheme the local server speaks. A test gets its own server and engine,
// with /a, /b and /c answering "A", "B" and "C", so a body in `events` tells which request was
// answered.
class ApiManagerTest : public ::testing::TestWithParam<LocalHttpServer::Scheme> {
protected:
    ApiManagerTest() : server(GetParam()) {
        // The static calls work through a component in the scene. Without one they only log and
        // send nothing, as ApiManagerWithoutInstanceTest shows.
        engine.GetScene().CreateObject("ApiManager").AddComponent<ApiManager>();
        server.Route("/a", CannedResponse{200, "A", {}});
        server.Route("/b", CannedResponse{200, "B", {}});
        server.Route("/c", CannedResponse{200, "C", {}});
    }

    std::string Url(std::string_view path) const { return server.Url(path); }
    std::vector<std::string> Targets() const {
        std::vector<std::string> out;
        for (const RecordedRequest& request : server.Requests()) out.push_back(request.target);
        return out;
    }
    // Needs at least one recorded request, since back() on an empty list is undefined. Tests
    // therefore call Settle after a request that reaches the server.
    RecordedRequest Last() const { return server.Requests().back(); }
    // Runs frames until no request routine runs and nothing is queued.
    void Settle() {
        // Both conditions are needed. The queue is already empty while the last request is still
        // running, and image downloads do not enter the queue at all, so only the count of running
        // routines waits for them.
        PumpUntil(engine, [this] {
            return ApiManager::connectionQueue->empty() &&
                   engine.Service<engine::RoutineScheduler>().RunningCount() == 0;
        });
    }

    // Declared before the engine because members are destroyed in reverse order: the engine and
    // its requests go first, while the server still exists.
    LocalHttpServer server;
    engine::Engine engine;
    std::vector<std::string> events;
};

TEST_P(ApiManagerTest, TwoCallsInOneFrameGoOneAfterTheOther) {
    ApiManager::Get(Url("/a"), {}, [&](const std::string& body) {
        // The count is read inside the callback. Had /b been sent alongside /a, the server could
        // already have seen 2 requests here.
        events.push_back(body + " done, server saw " + std::to_string(server.Requests().size()));
    });
    ApiManager::Get(Url("/b"), {}, [&](const std::string& body) { events.push_back(body + " done"); });
    EXPECT_TRUE(ApiManager::isConnecting);
    // The first call has started and is not in the queue, so only /b is waiting: 1, not 2.
    EXPECT_EQ(ApiManager::connectionQueue->size(), 1u);
    Settle();
    EXPECT_EQ(events, (std::vector<std::string>{"A done, server saw 1", "B done"}));
    EXPECT_EQ(Targets(), (std::vector<std::string>{"/a", "/b"}));
}

TEST_P(ApiManagerTest, ACallMadeInACallbackGoesBeforeThoseWaiting) {
    // /b is already waiting when this callback runs. The nested /c still goes out first, which
    // holds only if the callback runs before the queue hands over to the next request; the other
    // order would give /a, /b, /c.
    ApiManager::Get(Url("/a"), {}, [&](const std::string&) { ApiManager::Get(Url("/c")); });
    ApiManager::Get(Url("/b"));
    Settle();
    EXPECT_EQ(Targets(), (std::vector<std::string>{"/a", "/c", "/b"}));
}

TEST_P(ApiManagerTest, OnFinishRunsInTheFirstFrameAfterTheAnswerIsIn) {
    // The first request opens the connection, the others reuse it.
    for (int round = 0; round < 3; ++round) {
        // ResponsesSent keeps counting over the rounds, so each round compares with the count at
        // its own start.
        const int answeredBefore = server.ResponsesSent();
        bool done = false;
        ApiManager::Get(Url("/a"), {}, [&](const std::string&) { done = true; });
        // The first condition tells when the server has answered, the second when the callback has
        // run. The result is the number of frames between the two.
        const int frames = testing_support::FramesAfterAnswer(
            engine, [&] { return server.ResponsesSent() > answeredBefore; }, [&] { return done; });
        EXPECT_GE(frames, 0) << "round " << round;
        // At most one frame may pass, because the answer can arrive after the current frame has
        // already looked for it.
        EXPECT_LE(frames, 1) << "round " << round;
    }
}

TEST_P(ApiManagerTest, AFailureStartsTheNextWaitingRequestAfterItsCallback) {
    // Nothing listens on this port, so the connection is refused before any HTTP or TLS exchange.
    // That is why plain http also serves for the TLS run of this test.
    const std::string refused = "http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort()) + "/x";
    ApiManager::Get(refused, {}, {}, [&](const NetworkErrorInfo& error) {
        // Status 0 stands for a request that got no HTTP status. A server count of 0 shows that /b
        // is held back until this callback has run.
        events.push_back("error " + std::to_string(error.statusCode) + ", server saw " +
                         std::to_string(server.Requests().size()));
        // The text comes from the transport and may differ between systems, so only its presence
        // is checked.
        EXPECT_FALSE(error.errorMessage.empty());
    });
    ApiManager::Get(Url("/b"), {}, [&](const std::string& body) { events.push_back(body); });
    ApiManager::Get(Url("/c"), {}, [&](const std::string& body) { events.push_back(body); });
    Settle();
    EXPECT_EQ(events, (std::vector<std::string>{"error 0, server saw 0", "B", "C"}));
    EXPECT_EQ(Targets(), (std::vector<std::string>{"/b", "/c"}));
}

TEST_P(ApiManagerTest, EveryStatusButTwoHundredReachesTheErrorCallback) {
    // 201 and 204 are successes in HTTP, yet they belong in this list: only 200 leads to the
    // finish callback.
    const std::pair<int, std::string> cases[] = {{201, "created"}, {204, ""},     {400, "bad"},
                                                 {401, "who"},     {404, "nope"}, {503, "later"}};
    for (const auto& [status, body] : cases) {
        // Routing the same path again replaces the answer of the previous round.
        server.Route("/status", CannedResponse{status, body, {}});
        // An optional keeps a callback that did not run apart from one that reported a zero
        // status.
        std::optional<NetworkErrorInfo> error;
        bool finished = false;
        ApiManager::Post(
            Url("/status"), {}, [&](const std::string&) { finished = true; },
            [&](const NetworkErrorInfo& e) { error = e; });
        Settle();
        EXPECT_FALSE(finished) << status;
        // Stops the test here, since the next lines dereference the optional.
        ASSERT_TRUE(error) << status;
        EXPECT_EQ(error->statusCode, status);
        // The message is the response body unchanged, so it is empty for 204.
        EXPECT_EQ(error->errorMessage, body);
    }
}

TEST_P(ApiManagerTest, TokensOfASuccessAreCarriedOverBeforeOnFinish) {
    // The answer spells one name "Client" and the test reads it back as "client": the letter case
    // of a header name does not matter.
    server.Route("/login", CannedResponse{200, "{}", {{"access-token", "T1"}, {"Client", "C1"}}});
    // The login answer has no uid, so this entry shows that taking over tokens adds to the custom
    // headers and does not replace the whole set.
    ApiManager::customHeaders["uid"] = "kept";
    // The nested request is built inside the finish callback. It can carry T1 and C1 only if they
    // were stored before the callback ran.
    ApiManager::Post(Url("/login"), {}, [&](const std::string&) { ApiManager::Get(Url("/me")); });
    Settle();
    const RecordedRequest me = Last();
    // No route is set for /me. The test needs only the request the server recorded, not its
    // answer.
    EXPECT_EQ(me.target, "/me");
    EXPECT_EQ(me.Header("access-token"), "T1");
    EXPECT_EQ(me.Header("client"), "C1");
    EXPECT_EQ(me.Header("uid"), "kept");
    EXPECT_EQ(ApiManager::customHeaders["access-token"], "T1");
}

TEST_P(ApiManagerTest, TokensOfAnythingButTwoHundredAreIgnored) {
    // 201 counts as a failure here, so its token must not reach the requests that follow.
    server.Route("/created", CannedResponse{201, "", {{"access-token", "T2"}}});
    ApiManager::Post(Url("/created"));
    Settle();
    EXPECT_FALSE(ApiManager::customHeaders->contains("access-token"));
}

TEST_P(ApiManagerTest, AGetWithParametersSendsThemAsAJsonBodyAndLeavesTheUrlAlone) {
    ApiManager::Get(Url("/a?page=2"), Progress{});
    Settle();
    const RecordedRequest seen = Last();
    EXPECT_EQ(seen.method, "GET");
    // The parameters go into the body even for a GET, and the query already in the URL arrives as
    // written, with nothing appended to it.
    EXPECT_EQ(seen.target, "/a?page=2");
    EXPECT_EQ(seen.body, R"({"level":3,"name":"ice"})");
    EXPECT_EQ(seen.Header("Content-Type"), "application/json");
}

TEST_P(ApiManagerTest, WithoutParametersNoBodyAndNoContentTypeForAnyVerb) {
    using Call =
        void (*)(const std::string&, SendParams, ApiManager::OnFinish, ApiManager::OnErrorFinish, bool);
    // The five verbs share one signature, so a single table of function pointers covers them all.
    const std::pair<Call, const char*> verbs[] = {{&ApiManager::Get, "GET"},
                                                  {&ApiManager::Post, "POST"},
                                                  {&ApiManager::Put, "PUT"},
                                                  {&ApiManager::Patch, "PATCH"},
                                                  {&ApiManager::Delete, "DELETE"}};
    for (const auto& [call, verb] : verbs) {
        // Default arguments do not apply to a call through a function pointer, so all five are
        // passed.
        call(Url("/a"), {}, {}, {}, false);
        Settle();
        const RecordedRequest seen = Last();
        EXPECT_EQ(seen.method, verb);
        // Checks that no body was sent at all, which an empty body string alone would not tell.
        EXPECT_FALSE(seen.hasBody) << verb;
        EXPECT_FALSE(seen.HasHeader("Content-Type")) << verb;
    }
}

TEST_P(ApiManagerTest, ParamsThatAreJsonAreSentAsTheyStand) {
    const std::string json = R"({ "raw" : [1, 2], "text": "温度" })";
    // The last argument says that the text is JSON already, so it is sent byte for byte, with its
    // irregular spaces.
    ApiManager::Put(Url("/a"), json, {}, {}, true);
    Settle();
    EXPECT_EQ(Last().body, json);
    // Without the flag the same text is a plain string value: it is wrapped in quotes and its
    // inner quotes are escaped, while the Japanese characters stay as UTF-8.
    ApiManager::Put(Url("/a"), json);
    Settle();
    EXPECT_EQ(Last().body, R"("{ \"raw\" : [1, 2], \"text\": \"温度\" }")")
        << "a text that is not JSON is a string";
}

TEST_P(ApiManagerTest, ACustomContentTypeReplacesTheJsonOne) {
    // Custom headers take precedence over the type the JSON body would set, here for a body that
    // is built from an object.
    ApiManager::customHeaders["Content-Type"] = "text/plain; charset=utf-8";
    ApiManager::Patch(Url("/a"), Progress{});
    Settle();
    const RecordedRequest seen = Last();
    EXPECT_EQ(seen.Header("Content-Type"), "text/plain; charset=utf-8");
    // Header() gives one value, so a second Content-Type next to the custom one could go
    // unnoticed. The loop counts the names in any letter case; each match adds 1.
    int contentTypes = 0;
    for (const auto& [name, value] : seen.headers)
        contentTypes += engine::HttpHeaders::NamesEqual(name, "content-type");
    EXPECT_EQ(contentTypes, 1);
}

TEST_P(ApiManagerTest, CheckAppIsTheKeyedDigestOfTheLastBody) {
    // Works out the expected value apart from ApiManager in two steps: the HMAC of "app-secret"
    // under "app-key" becomes the key for the HMAC of the body, which is then written as hex.
    const auto expected = [](std::string_view body) {
        const auto key =
            engine::Digest::HmacSha256(engine::BytesOf("app-key"), engine::BytesOf("app-secret"));
        return engine::Digest::Hex(engine::Digest::HmacSha256(key, engine::BytesOf(body)));
    };
    // A body alone is not enough; the header is sent only after SetAntiTamperParams.
    ApiManager::Get(Url("/a"), R"({"n":1})", {}, {}, true);
    Settle();
    EXPECT_FALSE(Last().HasHeader("X-check-app")) << "no parameters set, no value";

    ApiManager::SetAntiTamperParams("app-key", "app-secret");
    ApiManager::Post(Url("/a"), R"({"n":2})", {}, {}, true);
    Settle();
    EXPECT_EQ(Last().Header("X-check-app"), expected(R"({"n":2})"));
    // This request has no body, so it repeats the value for {"n":2} and does not digest an empty
    // text.
    ApiManager::Get(Url("/b"));
    Settle();
    EXPECT_EQ(Last().Header("X-check-app"), expected(R"({"n":2})")) << "kept until the next body";
    // A new body replaces the kept value, as the digest of {"n":3} shows.
    ApiManager::Post(Url("/c"), R"({"n":3})", {}, {}, true);
    Settle();
    EXPECT_EQ(Last().Header("X-check-app"), expected(R"({"n":3})"));
}

TEST_P(ApiManagerTest, GetTextureDecodesTheBodyWhateverTheStatus) {
    const std::vector<std::uint8_t> png =
        engine::ImageCodec::EncodePng(engine::Texture(3, 2, engine::Rgba32{1, 2, 3, 255}));
    // The status and the content are set against each other: a real 3 × 2 image comes with 404 and
    // a page that is no image comes with 200. Only the content decides whether a texture results.
    server.Route("/icon.png", CannedResponse{404, engine::TextOf(png), {}});
    server.Route("/page.html", CannedResponse{200, "<html></html>", {}});
    ApiManager::customHeaders["access-token"] = "secret";
    std::vector<std::shared_ptr<engine::Texture>> delivered;
    ApiManager::GetTexture(Url("/icon.png"),
                           [&](std::shared_ptr<engine::Texture> texture) { delivered.push_back(texture); });
    ApiManager::GetTexture(Url("/page.html"),
                           [&](std::shared_ptr<engine::Texture> texture) { delivered.push_back(texture); });
    // The check stands right after the two calls, before any frame runs. Neither download takes
    // the connection that queued requests wait for.
    EXPECT_FALSE(ApiManager::isConnecting) << "image downloads ignore the queue";
    Settle();
    ASSERT_EQ(delivered.size(), 2u);
    // The two downloads run side by side and may end in either order, so the entry that is not
    // null is taken as the image. The page still produces a call, with a null texture.
    const auto image = delivered[0] ? delivered[0] : delivered[1];
    const auto none = delivered[0] ? delivered[1] : delivered[0];
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 3);
    EXPECT_EQ(image->Height(), 2);
    EXPECT_FALSE(none);
    // Custom headers go with queued requests only, so the token set above must not appear on an
    // image download.
    for (const RecordedRequest& request : server.Requests()) EXPECT_FALSE(request.HasHeader("access-token"));
}

TEST_P(ApiManagerTest, ABodyOverTheSettingFailsARequestAndAnImageDownloadWithOneClearError) {
    // 65537 bytes is one more than the limit of 65536 named in the message, and the token tests
    // that headers of a stopped response are not taken over.
    server.Route("/long", CannedResponse{200, std::string(65537, 'x'), {{"access-token", "from-the-long-one"}}});
    std::vector<NetworkErrorInfo> errors;
    ApiManager::Get(Url("/long"), {}, [&](const std::string&) { events.push_back("finished"); },
                    [&](const NetworkErrorInfo& error) { errors.push_back(error); });
    ApiManager::Get(Url("/a"), {}, [&](const std::string& body) { events.push_back(body); });
    Settle();
    ASSERT_EQ(errors.size(), 1u);
    // The status had arrived before the body grew too long, so the error reports 200 although the
    // request failed.
    EXPECT_EQ(errors[0].statusCode, 200);
    EXPECT_EQ(errors[0].errorMessage, "the response body is longer than the limit of 65536 bytes: the transfer "
                                      "was stopped and its connection closed");
    // The over-long response did not reach its finish callback, and the queue went on to /a.
    EXPECT_EQ(events, std::vector<std::string>{"A"});
    EXPECT_FALSE(ApiManager::customHeaders.Get().contains("access-token")) << "a failed response hands out nothing";

    // An image download of that length delivers nothing, and says why.
    testing_support::LogCapture log;
    bool called = false;
    // The query is there to check the log line below, which gives the address only up to /long.
    ApiManager::GetTexture(Url("/long?sig=s3cret"), [&](std::shared_ptr<engine::Texture>) { called = true; });
    Settle();
    // Differs from a complete body that is not an image, which calls the callback with a null
    // texture: a transfer that was stopped does not call it.
    EXPECT_FALSE(called);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "Ostrel::ApiManager: the image " + Url("/long") +
                                 " was not downloaded: the response body is longer than the limit of 65536 bytes: "
                                 "the transfer was stopped and its connection closed");
}

TEST_P(ApiManagerTest, GetTextureRefusesAnImageOverTheSettingInOneLine) {
    // 65 × 1 is only 65 pixels but one too wide for 64 × 64, so it shows that the sides are
    // limited and not just the area.
    const std::vector<std::uint8_t> png = engine::ImageCodec::EncodePng(engine::Texture(65, 1, engine::Rgba32{}));
    server.Route("/wide.png", CannedResponse{200, engine::TextOf(png), {}});
    testing_support::LogCapture log;
    bool called = false;
    std::shared_ptr<engine::Texture> delivered;
    ApiManager::GetTexture(Url("/wide.png?sig=s3cret"), [&](std::shared_ptr<engine::Texture> texture) {
        // `called` and `delivered` are kept apart because the callback does run here, with a null
        // texture. The transfer itself succeeded and only the image was refused.
        called = true;
        delivered = std::move(texture);
    });
    Settle();
    EXPECT_TRUE(called);
    EXPECT_FALSE(delivered);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "Ostrel::ApiManager: the image " + Url("/wide.png") +
                                 " is not used: 65 × 1 pixels, larger than the limit of 64 × 64");
}

// Runs each test of the fixture once per scheme. The lambda gives the runs the suffix Http or
// Https in place of an index.
INSTANTIATE_TEST_SUITE_P(Schemes, ApiManagerTest,
                         ::testing::Values(LocalHttpServer::Scheme::Http, LocalHttpServer::Scheme::Https),
                         [](const auto& param) {
                             return param.param == LocalHttpServer::Scheme::Http ? "Http" : "Https";
                         });

// A suite name of its own for the same fixture. The instantiation above does not cover it, so the
// tests below run only for the schemes given to this suite.
class ApiManagerPlainTest : public ApiManagerTest {};

TEST_P(ApiManagerPlainTest, AServerThatNeverAnswersReachesTheErrorCallbackAndTheQueueMovesOn) {
    // The route takes the request but sends no answer, so only the client's own timeout can end
    // it.
    server.RouteSilent("/silent");
    ApiManager::Get(Url("/silent"), {}, {}, [&](const NetworkErrorInfo& error) {
        events.push_back("timed out with " + std::to_string(error.statusCode));
    });
    ApiManager::Get(Url("/b"), {}, [&](const std::string& body) { events.push_back(body); });
    Settle();
    // No status arrived, hence 0. /b was waiting behind the silent request and starts once that
    // has failed.
    EXPECT_EQ(events, (std::vector<std::string>{"timed out with 0", "B"}));
}

TEST_P(ApiManagerPlainTest, AFailedImageDownloadReportsNothing) {
    bool called = false;
    // Without any response the callback is not called at all, whereas a received body that does
    // not decode would call it with a null texture.
    ApiManager::GetTexture("http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort()) + "/i.png",
                           [&](std::shared_ptr<engine::Texture>) { called = true; });
    Settle();
    EXPECT_FALSE(called);
}

TEST_P(ApiManagerPlainTest, AMethodOutsideTheEnumerationFailsUnsentAndTheQueueMovesOn) {
    // Keeps the connection busy so that the request with the unknown method has to wait. Its
    // failure then happens when it is taken from the queue, not inside the call.
    server.RouteSilent("/slow");
    ApiManager::Get(Url("/slow"), {}, {}, [&](const NetworkErrorInfo&) { events.push_back("slow failed"); });
    // A value outside the enumerators can only be made by a cast; it has no verb text to send.
    const HttpMethod unknown(static_cast<HttpMethod::Type>(7));
    ApiManager::StartHttpRequest(
        unknown, Url("/a"), {}, [&](const std::string& body) { events.push_back("finished " + body); },
        [&](const NetworkErrorInfo& error) {
            events.push_back("failed " + std::to_string(error.statusCode) + ": " + error.errorMessage);
        },
        false);
    // Has to start although the request before it ended without any transfer, which is where a
    // queue driven by finished transfers would stop.
    ApiManager::Get(Url("/b"), {}, [&](const std::string& body) { events.push_back(body); });
    Settle();
    EXPECT_EQ(events, (std::vector<std::string>{
                          "slow failed",
                          "failed 0: Ostrel::ApiManager: no HTTP verb for method type 7, not sent: " + Url("/a"),
                          "B"}));
    EXPECT_EQ(Targets(), (std::vector<std::string>{"/slow", "/b"}));
}

TEST_P(ApiManagerPlainTest, ARequestWhoseManagerIsDestroyedFailsAndTheNextOwnerTakesTheQueue) {
    server.RouteSilent("/slow");
    ApiManager::Get(Url("/slow?token=secret"), {}, [&](const std::string&) { events.push_back("slow finished"); },
                    [&](const NetworkErrorInfo& error) {
                        events.push_back("slow failed " + std::to_string(error.statusCode) + ": " +
                                         error.errorMessage);
                    });
    ApiManager::Get(Url("/b"), {}, [&](const std::string& body) { events.push_back(body); });
    // Waits until /slow has reached the server, so that the manager is destroyed while a request
    // is running and /b is still queued.
    ASSERT_TRUE(testing_support::PumpUntil(engine, [&] { return server.Requests().size() == 1; }));

    engine.GetScene().Destroy(ApiManager::Instance()->GetSceneObject());
    // A frame runs between the two steps, so the old object's destruction and the failure of its
    // request are dealt with before a new owner is added.
    testing_support::PumpFrames(engine, 1);
    engine.GetScene().CreateObject("NextApiManager").AddComponent<ApiManager>();
    testing_support::PumpUntil(engine, [&] { return events.size() == 2; });
    // /b was queued under the first manager and is sent by the second, because the queue belongs
    // to no single component. The failure text names /slow without its query.
    EXPECT_EQ(events, (std::vector<std::string>{"slow failed 0: Ostrel::ApiManager: GET " + Url("/slow") +
                                                    " dropped: its scene object was destroyed",
                                                "B"}));
    EXPECT_FALSE(ApiManager::isConnecting);
}

INSTANTIATE_TEST_SUITE_P(Http, ApiManagerPlainTest, ::testing::Values(LocalHttpServer::Scheme::Http));

TEST(ApiManagerWithoutInstanceTest, LogsAndSendsNothing) {
    engine::Engine engine;
    testing_support::LogCapture log;
    bool called = false;
    ApiManager::Get(
        "http://127.0.0.1:1/", {}, [&](const std::string&) { called = true; },
        [&](const NetworkErrorInfo&) { called = true; });
    // Gives a request that was started by mistake a few frames to show up in the checks below.
    testing_support::PumpFrames(engine, 3);
    // Both callbacks set the same flag: a call without a component reports neither success nor
    // failure, only one info line.
    EXPECT_FALSE(called);
    ASSERT_EQ(log.infos.size(), 1u);
    EXPECT_EQ(log.infos[0], "Ostrel::ApiManager をアタッチしているSceneObjectはありません");
    EXPECT_EQ(engine.Service<engine::HttpClient>().InFlight(), 0);
}

TEST(ApiManagerStateTest, EndsWithItsEngine) {
    {
        engine::Engine first;
        // The state is set by hand, without any component or request, so only the end of the
        // engine can clear it.
        ApiManager::isConnecting = true;
        ApiManager::connectionQueue->push_back([] {});
        ApiManager::customHeaders["access-token"] = "T1";
        ApiManager::SetAntiTamperParams("key", "secret");
    }
    // The first engine has ended with the block above. The members are static and would otherwise
    // carry its busy flag, queue and token into this one.
    engine::Engine second;
    EXPECT_FALSE(ApiManager::isConnecting) << "a request of the first engine would hold the queue";
    EXPECT_TRUE(ApiManager::connectionQueue->empty());
    EXPECT_TRUE(ApiManager::customHeaders->empty());
    EXPECT_FALSE(ApiManager::antiTamperParams->IsSet());
}

TEST(HttpMethodTest, GivesTheVerbTextAndNothingOutsideTheEnumeration) {
    const std::pair<HttpMethod, std::string_view> cases[] = {
        {HttpMethod::Get(), "GET"},
        {HttpMethod::Post(), "POST"},
        {HttpMethod::Put(), "PUT"},
        {HttpMethod::Patch(), "PATCH"},
        {HttpMethod::Delete(), "DELETE"},
        {HttpMethod(static_cast<HttpMethod::Type>(5)), ""},
        {HttpMethod(static_cast<HttpMethod::Type>(-1)), ""},
    };
    for (const auto& [method, text] : cases) EXPECT_EQ(method.ToString(), text);
    // Pins the number behind Patch, so that reordering the enumerators does not go unnoticed.
    EXPECT_EQ(static_cast<int>(HttpMethod::Patch().type), 3);
}

TEST(ErrorMessageTest, GivesTheMessageOfEachStatus) {
    using Status = KivConst::ApiStatus;
    // The last two rows show the fallback: OK and 404 have no text of their own and get the same
    // message as ServiceUnavailable.
    const std::pair<Status, std::string_view> cases[] = {
        {Status::BadRequest, "400 Bad request.\n"},
        {Status::Unauthorized, "Reloading app..."},
        {Status::InternalServerError, "500 Internal Server Error."},
        {Status::BadGateway, "502 Bad gateway.\nRestarting server."},
        {Status::ServiceUnavailable, "メンテナンス中です。"},
        {Status::OK, "メンテナンス中です。"},
        {static_cast<Status>(404), "メンテナンス中です。"},
    };
    for (const auto& [status, message] : cases) EXPECT_EQ(KivConst::ErrorMessage(status), message);
}

}  // namespace
}  // namespace Ostrel
