// http: the web-API client in paced frames, against plain libcurl, on a local server.
//
// GETs to a server in a child process (so that its work is not counted), one at a time:
// through ApiManager in the engine's frame loop at 60 frames a second (each frame's step,
// then a sleep to the next frame's time), each asked for in the callback of the one
// before; and through one reused libcurl easy handle, one blocking request per frame
// time. Runs alternate, so that both sides meet the same load. Figures:
//   http.frames_to_callback_localhost  frames from the one that asks to the one whose
//                                      routine stage runs the callback, mean of every
//                                      request (target <= 2)
//   http.cpu_ratio_vs_raw_curl         process CPU time per request, the engine's frames
//                                      included, against raw libcurl's (median run of each;
//                                      target <= 1.2)
#include <curl/curl.h>
#include <httplib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "services/ApiManager.h"

namespace {

constexpr int RequestsPerRun = 200;
constexpr int Runs = 5;
constexpr std::chrono::nanoseconds FrameTime{1'000'000'000 / 60};

// [SECTION] the server, in its own process --------------------------------------------

class ChildServer {
public:
    // Forks before the parent has any thread; the child serves until the parent ends.
    ChildServer() {
        int portPipe[2], stopPipe[2];
        if (::pipe(portPipe) != 0 || ::pipe(stopPipe) != 0) return;
        child_ = ::fork();
        if (child_ == 0) {
            ::close(portPipe[0]);
            ::close(stopPipe[1]);
            Serve(portPipe[1], stopPipe[0]);
        }
        ::close(portPipe[1]);
        ::close(stopPipe[0]);
        stop_ = stopPipe[1];
        if (::read(portPipe[0], &port_, sizeof port_) != sizeof port_) port_ = 0;
        ::close(portPipe[0]);
    }
    ~ChildServer() {
        if (stop_ >= 0) ::close(stop_);
        if (child_ > 0) ::waitpid(child_, nullptr, 0);
    }
    bool Running() const { return port_ > 0; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/ping"; }

private:
    [[noreturn]] static void Serve(int portOut, int stopIn) {
        httplib::Server server;
        server.Get("/ping", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("pong", "text/plain");
        });
        server.set_keep_alive_max_count(RequestsPerRun * Runs * 4);
        // Headers and body leave in separate writes; Nagle would hold the second one
        // for the client's delayed acknowledgement (40 ms a request).
        server.set_tcp_nodelay(true);
        int port = server.bind_to_any_port("127.0.0.1");
        std::thread listening([&] { server.listen_after_bind(); });
        [[maybe_unused]] const auto told = ::write(portOut, &port, sizeof port);
        char ignored;
        while (::read(stopIn, &ignored, 1) > 0) {
        }
        server.stop();
        listening.join();
        std::_Exit(0);
    }

    pid_t child_ = -1;
    int stop_ = -1;
    int port_ = 0;
};

// [SECTION] pacing and CPU time ---------------------------------------------------------

double ProcessCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Sleeps to the start of the next frame; a late frame starts the next one at once.
class Pacer {
public:
    void WaitForFrame() {
        due_ += FrameTime;
        const auto now = std::chrono::steady_clock::now();
        if (due_ > now)
            std::this_thread::sleep_until(due_);
        else
            due_ = now;
    }

private:
    std::chrono::steady_clock::time_point due_ = std::chrono::steady_clock::now();
};

struct RunFigures {
    double cpuSecondsPerRequest = 0;
    long frames = 0;  // summed over the requests, ask to callback
};

// [SECTION] the two clients -------------------------------------------------------------

// Asks for the first GET in its frame step and for each next one in the callback of
// the one before, as a chain of calls to a web API goes; each counts the frames from
// the one it was asked in to the one that calls back.
class Requester final : public engine::Component {
public:
    std::string url;
    int remaining = 0;
    long frames = 0;

    void OnFrame(float) override {
        if (!started_) Ask();
        started_ = true;
    }
    bool Done() const { return remaining == 0 && !waiting_; }

private:
    void Ask() {
        if (remaining == 0) return;
        --remaining;
        waiting_ = true;
        const int asked = engine::Engine::Current().Clock().frameCount;
        const auto answered = [this, asked] {
            frames += engine::Engine::Current().Clock().frameCount - asked;
            waiting_ = false;
            Ask();
        };
        Ostrel::ApiManager::Get(
            url, {}, [answered](const std::string&) { answered(); },
            [answered](const Ostrel::NetworkErrorInfo& error) {
                std::fprintf(stderr, "http: a request failed: %d %s\n", error.statusCode,
                             error.errorMessage.c_str());
                answered();
            });
    }

    bool started_ = false;
    bool waiting_ = false;
};

RunFigures ApiManagerRun(const std::string& url) {
    engine::Engine engine;
    engine::SceneObject& object = engine.GetScene().CreateObject("ApiManager");
    object.AddComponent<Ostrel::ApiManager>();
    auto& requester = object.AddComponent<Requester>();
    requester.url = url;
    requester.remaining = RequestsPerRun;
    Pacer pacer;
    const double start = ProcessCpuSeconds();
    while (!requester.Done()) {
        engine.Step(1.0f / 60.0f);
        pacer.WaitForFrame();
    }
    return {(ProcessCpuSeconds() - start) / RequestsPerRun, requester.frames};
}

std::size_t Discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

RunFigures RawCurlRun(const std::string& url) {
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
    Pacer pacer;
    const double start = ProcessCpuSeconds();
    for (int i = 0; i < RequestsPerRun; ++i) {
        if (curl_easy_perform(easy) != CURLE_OK) std::fprintf(stderr, "http: a raw request failed\n");
        pacer.WaitForFrame();
    }
    const double seconds = ProcessCpuSeconds() - start;
    curl_easy_cleanup(easy);
    return {seconds / RequestsPerRun, 0};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main() {
    ChildServer server;
    if (!server.Running()) {
        std::fprintf(stderr, "http: the local server did not start\n");
        return 1;
    }
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const std::string url = server.Url();
    std::vector<double> apiCpu, rawCpu;
    long frames = 0;
    for (int run = 0; run < Runs; ++run) {
        const RunFigures raw = RawCurlRun(url);
        const RunFigures api = ApiManagerRun(url);
        rawCpu.push_back(raw.cpuSecondsPerRequest);
        apiCpu.push_back(api.cpuSecondsPerRequest);
        frames += api.frames;
        std::fprintf(
            stderr, "run %d: raw %.1f us, ApiManager %.1f us of CPU a request, %.2f frames to the callback\n",
            run + 1, raw.cpuSecondsPerRequest * 1e6, api.cpuSecondsPerRequest * 1e6,
            static_cast<double>(api.frames) / RequestsPerRun);
    }
    curl_global_cleanup();
    std::printf("http.frames_to_callback_localhost: %.2f\n",
                static_cast<double>(frames) / (RequestsPerRun * Runs));
    std::printf("http.cpu_ratio_vs_raw_curl: %.3f\n", Median(apiCpu) / Median(rawCpu));
    return 0;
}
