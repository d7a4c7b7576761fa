// ProgramRun: the real program run headless from a test, its output and its status.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace app {

struct ProgramRun {
    int status = -1;
    std::string output;  // standard output and error together
};

// Every run has a limit of game time, so a run that never ends fails in seconds instead
// of holding the suite until ctest gives up. `shell` runs first in the same shell
// (limits, environment), then the program.
inline ProgramRun RunGame(const std::string& arguments, int maxSeconds, const std::string& shell = {}) {
    ProgramRun run;
    const std::string command = shell + " " + std::string(PR_PHASE_RUNNER) + " " + arguments + " --max-seconds " +
                                std::to_string(maxSeconds) + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace app
