// phase-runner: the game, in a desktop window or headless.
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/Options.h"

// Parses the command line and hands the options to RunGame, whose result becomes the exit status.
// Parse errors are checked first and end with status 2; help comes next, so it wins over version.
int main(int argc, char** argv) {
    const app::ParseResult parsed = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "phase-runner: %s (see --help)\n", parsed.error.c_str());
        return 2;
    }
    const app::Options& options = parsed.options;
    if (options.help) {
        std::fputs(app::UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("phase-runner %s\n", PR_VERSION);
        return 0;
    }
    return app::RunGame(options);
}
