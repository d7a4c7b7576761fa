// The recorded replays of tests/replays/ (short, a drag, pauses, a clear, a failure, a long
// level): each plays through the real program to the end state its table gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ProgramRun.h"

namespace app {
namespace {

TEST(RecordedReplaysTest, EachReplaysToTheEndStateRecordedWithIt) {
    const char* source = std::getenv("PR_SOURCE_DIR");
    const std::filesystem::path folder = std::filesystem::path(source ? source : ".") / "tests" / "replays";
    std::ifstream table(folder / "replays.txt");
    int played = 0;
    for (std::string line; std::getline(table, line);) {
        const auto space = line.find(' ');
        ASSERT_NE(space, std::string::npos) << line;
        const std::string name = line.substr(0, space);
        const ProgramRun run = RunGame("--headless --replay " + (folder / (name + ".replay")).string(), 900);
        EXPECT_EQ(run.status, 0) << name << ": " << run.output;
        EXPECT_NE(run.output.find("phase-runner: the replay ended as recorded: " + line.substr(space + 1) + "\n"),
                  std::string::npos)
            << name << ": " << run.output;
        ++played;
    }
    EXPECT_GE(played, 6) << "tests/replays/replays.txt lists the recorded replays";
}

}  // namespace
}  // namespace app
