// http: the cost of the web-API client over plain libcurl.
//
// 1,000 sequential GETs to a local server, once through ApiManager (queue, routine,
// frame loop, multi interface) and once through one reused libcurl easy handle.
// Figure: http.overhead_ratio_vs_raw_curl = best ApiManager time / best raw time.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <thread>

#include "engine/core/Engine.h"
#include "services/ApiManager.h"

namespace {

constexpr int Requests = 1000;

class Server {
public:
    Server() {
        server_.Get("/ping", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("pong", "text/plain");
        });
        server_.set_keep_alive_max_count(Requests * 100);
        // Headers and body leave in separate writes; Nagle would hold the second one
        // for the client's delayed acknowledgement (40 ms a request).
        server_.set_tcp_nodelay(true);
        port_ = server_.bind_to_any_port("127.0.0.1");
        // Bound and listening already: connections wait in the backlog until it accepts.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~Server() {
        server_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/ping"; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

Server& SharedServer() {
    static Server server;
    return server;
}

double bestApiSeconds = std::numeric_limits<double>::infinity();
double bestRawSeconds = std::numeric_limits<double>::infinity();

void ApiManagerGets(benchmark::State& state) {
    const std::string url = SharedServer().Url();
    engine::Engine engine;
    engine.GetScene().CreateObject("ApiManager").AddComponent<Ostrel::ApiManager>();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < Requests; ++i) {
            bool done = false;
            Ostrel::ApiManager::Get(
                url, {}, [&](const std::string&) { done = true; },
                [&](const Ostrel::NetworkErrorInfo&) { done = true; });
            while (!done) engine.Step(1.0f / 60.0f);
        }
        bestApiSeconds = std::min(
            bestApiSeconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

std::size_t Discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

void RawCurlGets(benchmark::State& state) {
    const std::string url = SharedServer().Url();
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < Requests; ++i) curl_easy_perform(easy);
        bestRawSeconds = std::min(
            bestRawSeconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    curl_easy_cleanup(easy);
}

// Best of three runs each, so that a busy moment of the machine counts against neither.
BENCHMARK(RawCurlGets)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(ApiManagerGets)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("http.overhead_ratio_vs_raw_curl: %.3f\n", bestApiSeconds / bestRawSeconds);
    return 0;
}
