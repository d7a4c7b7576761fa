// XvfbDisplay: Xvfb started with -displayfd, stopped by its process id at exit.
#include "support/XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace testing_support {

namespace {

class XvfbServer {
public:
    XvfbServer() { Start(); }
    ~XvfbServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool Ready() const { return !display_.empty(); }
    const std::string& Problem() const { return problem_; }

private:
    void Start() {
        int fds[2];
        if (::pipe(fds) != 0) {
            problem_ = "cannot make a pipe for Xvfb";
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            // The server goes with the test program, however that ends.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            // Quiet: the server's chatter is not the tests' output.
            if (const int null = ::open("/dev/null", O_WRONLY); null >= 0) ::dup2(null, STDERR_FILENO);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1280x24", "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        if (pid_ < 0) {
            ::close(fds[0]);
            problem_ = "cannot start Xvfb";
            return;
        }
        // The server writes its display number once it accepts connections.
        std::string number;
        pollfd wait{fds[0], POLLIN, 0};
        char c = 0;
        while (::poll(&wait, 1, 15000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (number.empty()) {
            problem_ = "Xvfb is not installed or did not start (tools/setup.sh installs it)";
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
            return;
        }
        display_ = ":" + number;
        ::setenv("DISPLAY", display_.c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 0);  // a Wayland session must not take the window
    }

    pid_t pid_ = -1;
    std::string display_;
    std::string problem_;
};

}  // namespace

bool EnsureDisplay(std::string* why) {
    static XvfbServer server;
    if (server.Ready()) return true;
    const char* existing = std::getenv("DISPLAY");
    if (existing && *existing) return true;
    if (why) *why = "no X display: " + server.Problem();
    return false;
}

}  // namespace testing_support
