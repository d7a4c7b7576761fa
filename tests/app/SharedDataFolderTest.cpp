// The data folder as the real program meets it: shared by two copies of the game (what
// one saves, the other never undoes), or refusing saves in the middle of a run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/KivConst.h"
#include "support/TempDirectory.h"

extern char** environ;

namespace app {
namespace {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game as a second process, its output in `log`. Killed when the test ends.
class GameProcess {
public:
    GameProcess(const std::vector<std::string>& arguments, const std::filesystem::path& log) {
        std::vector<std::string> args{PR_PHASE_RUNNER};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawn(&pid_, args[0].c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~GameProcess() {
        if (pid_ > 0 && status_ < 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool Started() const { return pid_ > 0; }
    void Signal(int signal) const { ::kill(pid_, signal); }
    // Its exit status, or -1 when it has not ended within `limit` (then it is killed).
    int Wait(std::chrono::seconds limit) {
        const auto giveUp = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < giveUp) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                return status_;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }

private:
    pid_t pid_ = -1;
    int status_ = -1;
};

bool WaitForText(const std::filesystem::path& file, const std::string& part, std::chrono::seconds limit) {
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < giveUp) {
        if (ReadText(file).find(part) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST(SharedDataFolderTest, AnOlderInstanceThatStopsLaterKeepsTheProgressTheOtherMade) {
    testing_support::TempDirectory dir;
    const std::string data = (dir.Path() / "data").string();
    const auto script = dir.Path() / "volume.txt";
    // A long wait in game time, which headless runs through fast: B stays open while A plays.
    std::ofstream(script) << "wait 1\ntap VolumeButton\nwait 1000000\n";

    // B opens the store first and changes only the volume, in memory.
    const auto traceB = dir.Path() / "b.jsonl";
    GameProcess b({"--headless", "--seed", "3", "--data-dir", data, "--script", script.string(), "--trace",
                   traceB.string(), "--max-seconds", "2000000"},
                  dir.Path() / "b.log");
    ASSERT_TRUE(b.Started());
    ASSERT_TRUE(WaitForText(traceB, "\"volume\"", std::chrono::seconds(30))) << ReadText(dir.Path() / "b.log");

    GameProcess a({"--headless", "--autopilot", "--levels", "1-3", "--seed", "7", "--data-dir", data,
                   "--max-seconds", "600"},
                  dir.Path() / "a.log");
    ASSERT_EQ(a.Wait(std::chrono::seconds(120)), 0) << ReadText(dir.Path() / "a.log");
    // The keys carry the build's environment, as the program's own do.
    const std::string environment(Ostrel::KivConst::EnvironmentName(Ostrel::KivConst::BuildEnvironment()));
    const std::string recordKey = environment + "_HcgPlayerData";
    const std::string volumeKey = environment + "-AudioVolume";
    const auto afterA = nlohmann::json::parse(ReadText(dir.Path() / "data" / "prefs.json"));
    ASSERT_TRUE(afterA.contains(recordKey)) << afterA.dump();
    const auto record = nlohmann::json::parse(afterA[recordKey].get<std::string>());
    ASSERT_EQ(record["level"], 4);

    // B stops as a closed terminal stops it, and keeps what it changed.
    b.Signal(SIGTERM);
    ASSERT_NE(b.Wait(std::chrono::seconds(30)), -1) << "B did not stop";
    const auto afterB = nlohmann::json::parse(ReadText(dir.Path() / "data" / "prefs.json"));
    EXPECT_EQ(afterB[recordKey], afterA[recordKey]) << afterB.dump();
    EXPECT_TRUE(afterB.contains(volumeKey)) << afterB.dump();
    EXPECT_NE(afterB.value(volumeKey, -1), afterA.value(volumeKey, -1))
        << "B's own change was not kept";
}

// The folder passes its check at start, but every save in it fails (its lock is a link,
// which is never followed): said once, and the run does not look fine.
TEST(SharedDataFolderTest, ARunWhoseSavesFailSaysSoOnceAndExitsNonZero) {
    testing_support::TempDirectory dir;
    const auto data = dir.Path() / "data";
    std::filesystem::create_directories(data);
    std::filesystem::create_symlink(dir.Path() / "elsewhere", data / "prefs.json.lock");
    GameProcess run({"--headless", "--autopilot", "--levels", "1-2", "--seed", "7", "--data-dir", data.string(),
                     "--max-seconds", "600"},
                    dir.Path() / "run.log");
    const int status = run.Wait(std::chrono::seconds(120));
    const std::string log = ReadText(dir.Path() / "run.log");
    EXPECT_NE(status, 0) << log;
    EXPECT_NE(status, -1) << "still running";
    EXPECT_NE(log.find("level 2: clear"), std::string::npos) << "the run stopped at the failure:\n" << log;
    size_t said = 0;
    for (size_t at = log.find("storage: not saved"); at != std::string::npos; at = log.find("storage: not saved", at + 1))
        ++said;
    EXPECT_EQ(said, 1u) << log;
    EXPECT_FALSE(std::filesystem::exists(data / "prefs.json"));
}

}  // namespace
}  // namespace app
