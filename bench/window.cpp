// window: process start to the game's first frame on the screen, under Xvfb, against a
// bare SDL program that opens a GL 3.3 window and presents one frame.
//
// "On the screen" is read back from the X server, not taken from the program's word:
// from the spawn on, a column of pixels through the middle of where the window opens
// (both open 540 x 960, centred, on a black root) is read every half millisecond, and
// the first frame counts once that column is no longer of one colour. For the game
// that is the first frame of the title view: the start-up curtain before it is one
// colour, and the title is already whole when the curtain starts to lift from it. The
// bare program presents two halves of different colours. Runs alternate; medians of
// several each. Figures:
//   bare_gl.window_first_frame_ms          the bare program's median
//   app.window_first_frame_ms              the game's median (fresh data folder each run)
//   app.window_first_frame_ratio_vs_bare_gl  their ratio (target <= 1.5)
// Without its own Xvfb the program runs itself again under xvfb-run.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

#ifndef PR_PHASE_RUNNER
#define PR_PHASE_RUNNER ""
#endif

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Runs = 7;
constexpr int WindowHeight = 960;
// Per channel, out of 255: the title shows through a curtain at 95 % by more than this.
constexpr int Contrast = 6;
constexpr auto GiveUp = std::chrono::seconds(20);
constexpr const char* UnderXvfb = "PR_WINDOW_BENCH_UNDER_XVFB";

// The column through the middle of the centred window, as the X server shows it.
class ScreenColumn {
public:
    explicit ScreenColumn(Display* display) : display_(display) {
        const int screen = DefaultScreen(display);
        root_ = RootWindow(display, screen);
        x_ = DisplayWidth(display, screen) / 2;
        top_ = std::max(0, (DisplayHeight(display, screen) - WindowHeight) / 2);
        height_ = std::min(WindowHeight, DisplayHeight(display, screen) - top_);
    }

    // True once the column holds more than one colour.
    bool ShowsAFrame() const {
        XImage* image =
            XGetImage(display_, root_, x_, top_, 1, static_cast<unsigned>(height_), AllPlanes, ZPixmap);
        if (!image) return false;
        int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
        for (int y = 0; y < height_; ++y) {
            const unsigned long pixel = XGetPixel(image, 0, y);
            const int channels[3] = {static_cast<int>((pixel >> 16) & 0xFF),
                                     static_cast<int>((pixel >> 8) & 0xFF), static_cast<int>(pixel & 0xFF)};
            for (int c = 0; c < 3; ++c) {
                low[c] = std::min(low[c], channels[c]);
                high[c] = std::max(high[c], channels[c]);
            }
        }
        XDestroyImage(image);
        for (int c = 0; c < 3; ++c) {
            if (high[c] - low[c] > Contrast) return true;
        }
        return false;
    }

private:
    Display* display_;
    Window root_;
    int x_, top_, height_;
};

// Spawns `words` with its output discarded; -1 when it cannot be started.
pid_t Spawn(std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) child = -1;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

// Asks the program to stop (on SIGTERM it ends its loop and keeps its progress) and
// waits for it; a program that does not end is killed.
void Stop(pid_t child) {
    ::kill(child, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (::waitpid(child, nullptr, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "window: pid %d did not quit, killed\n", static_cast<int>(child));
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Milliseconds from the spawn of `words` to its first frame on the screen; -1 when it
// never shows one, or the screen showed a frame before it started.
double FirstFrameMs(const ScreenColumn& column, std::vector<std::string> words) {
    if (column.ShowsAFrame()) {
        std::fprintf(stderr, "window: the screen is not empty before the start\n");
        return -1;
    }
    const auto start = Clock::now();
    const pid_t child = Spawn(std::move(words));
    if (child < 0) return -1;
    double elapsed = -1;
    while (Clock::now() - start < GiveUp) {
        if (column.ShowsAFrame()) {
            elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
        if (::waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "window: %s ended before its first frame\n", words.front().c_str());
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    Stop(child);
    // The next run starts on an empty screen.
    while (column.ShowsAFrame()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return elapsed;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int RunUnderXvfb(int argc, char** argv) {
    ::setenv(UnderXvfb, "1", 1);
    // A black root (-br), so that only the programs' frames hold more than one colour.
    std::vector<char*> args = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                               const_cast<char*>("-s"), const_cast<char*>("-screen 0 1280x1280x24 -br")};
    for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    ::execvp("xvfb-run", args.data());
    std::fprintf(stderr, "window: no xvfb-run (tools/setup.sh installs it)\n");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv(UnderXvfb)) return RunUnderXvfb(argc, argv);
    if (std::string(PR_PHASE_RUNNER).empty()) {
        std::printf("app.window_first_frame_ratio_vs_bare_gl: n/a (the build has no game)\n");
        return 0;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window: cannot open the X display\n");
        return 1;
    }
    const ScreenColumn column(display);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("pr-window-bench-" + std::to_string(::getpid()));

    std::vector<double> bare, game;
    bool failed = false;
    for (int run = 0; run < Runs && !failed; ++run) {
        const double bareMs = FirstFrameMs(column, {PR_BARE_GL_WINDOW});
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
        const double gameMs =
            FirstFrameMs(column, {PR_PHASE_RUNNER, "--data-dir", data.string(), "--max-seconds", "60"});
        std::filesystem::remove_all(data, ignored);
        std::fprintf(stderr, "run %d: bare %.1f ms, game %.1f ms\n", run + 1, bareMs, gameMs);
        failed = bareMs < 0 || gameMs < 0;
        bare.push_back(bareMs);
        game.push_back(gameMs);
    }
    XCloseDisplay(display);
    if (failed) {
        std::printf("app.window_first_frame_ratio_vs_bare_gl: n/a (a program showed no frame, see above)\n");
        return 1;
    }
    const double bareMs = Median(bare), gameMs = Median(game);
    std::printf("bare_gl.window_first_frame_ms: %.1f\n", bareMs);
    std::printf("app.window_first_frame_ms: %.1f\n", gameMs);
    std::printf("app.window_first_frame_ratio_vs_bare_gl: %.2f\n", gameMs / bareMs);
    return 0;
}
