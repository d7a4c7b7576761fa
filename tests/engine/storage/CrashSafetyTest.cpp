// What survives the end of a process. Killed at any moment while saving, it leaves
// prefs.json complete: the old record or the new one, never a torn mix (a child saves
// in a loop, the parent kills it at random moments and checks the file). Ending
// normally, it flushes what was still pending.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/StoragePaths.h"
#include "support/TempDirectory.h"

namespace engine {
namespace {

// Big enough that one write takes several system calls' worth of time.
const std::string Padding(256 * 1024, 'x');

[[noreturn]] void SaveForever(const std::filesystem::path& file, int first) {
    KeyValueStore store(file);
    for (int n = first;; ++n) {
        store.SetInt("count", n);
        store.SetString("record", nlohmann::json{{"n", n}, {"padding", Padding}}.dump());
        store.FlushInBackground();  // as the game saves: the writer thread is killed mid-write
    }
}

std::string ReadText(const std::filesystem::path& file) {
    std::string text;
    ReadWholeFile(file, text);
    return text;
}

// The count of a complete file; fails the test for anything torn or inconsistent.
int CheckComplete(const std::filesystem::path& file) {
    std::string text;
    EXPECT_TRUE(ReadWholeFile(file, text));
    const auto json = nlohmann::json::parse(text, nullptr, false);
    EXPECT_TRUE(json.is_object()) << "torn file of " << text.size() << " bytes";
    if (!json.is_object()) return -1;
    const auto record = nlohmann::json::parse(json.value("record", ""), nullptr, false);
    EXPECT_TRUE(record.is_object());
    if (!record.is_object()) return -1;
    EXPECT_EQ(record.value("padding", ""), Padding);
    EXPECT_EQ(record.value("n", -1), json.value("count", -2)) << "keys from different flushes";
    return json.value("count", -1);
}

TEST(CrashSafetyTest, KilledWhileSavingLeavesACompleteFile) {
    testing_support::TempDirectory dir;
    const auto file = dir / "prefs.json";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 40000);

    int lastCount = 0;
    for (int round = 0; round < 40; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(file, lastCount + 1);
        // Every eighth round waits long enough for saves to complete even on a slow,
        // loaded machine, so the loop also proves that completed saves are kept.
        const int delay = round % 8 == 7 ? 250000 : delayUs(rng);
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!std::filesystem::exists(file)) continue;  // killed before the first save
        const int count = CheckComplete(file);
        ASSERT_GE(count, lastCount) << "round " << round;
        lastCount = count;
    }
    EXPECT_GT(lastCount, 0) << "no save ever completed: the loop proved nothing";
}

// Four instances on one folder: each save of each of them succeeds, the last one wins
// whole, and a reader never sees an empty or partial file.
TEST(CrashSafetyTest, ConcurrentInstancesNeverFailEachOtherNorShowATornFile) {
    testing_support::TempDirectory dir;
    const auto file = dir / "prefs.json";
    ASSERT_TRUE(WriteFileAtomically(file, R"({"count":0,"record":"{}"})"));
    constexpr int Writers = 4;
    constexpr int Saves = 150;
    std::vector<pid_t> children;
    for (int writer = 0; writer < Writers; ++writer) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(60);
            KeyValueStore store(file);
            int failures = 0;
            for (int n = 0; n < Saves; ++n) {
                store.SetInt("count", n);
                store.SetString("record", nlohmann::json{{"n", n}, {"padding", Padding.substr(0, 4096)}}.dump());
                if (!store.Flush()) ++failures;
            }
            std::_Exit(failures > 0 ? 1 : 0);
        }
        children.push_back(child);
    }
    int reads = 0;
    int torn = 0;
    int failedWriters = 0;
    size_t finished = 0;
    std::vector<bool> done(children.size(), false);
    while (finished < children.size()) {
        for (size_t i = 0; i < children.size(); ++i) {
            int status = 0;
            if (done[i] || ::waitpid(children[i], &status, WNOHANG) != children[i]) continue;
            done[i] = true;
            ++finished;
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failedWriters;
        }
        std::string text;
        if (ReadWholeFile(file, text)) {
            ++reads;
            if (!nlohmann::json::parse(text, nullptr, false).is_object()) ++torn;
        }
    }
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_EQ(failedWriters, 0) << "a save failed because of another instance";
    EXPECT_TRUE(nlohmann::json::parse(ReadText(file), nullptr, false).is_object());
}

TEST(CrashSafetyTest, TheEnginesEndFlushesPendingWritesAndTheNextEngineReadsThem) {
    testing_support::TempDirectory dir;
    StoragePaths::SetDataDirectory(dir.Path());
    {
        Engine engine;
        Prefs::SetInt("Production-AudioVolume", 2);  // never flushed by hand
        Prefs::SetString("unsaved", "kept in memory only");
        Prefs::DeleteKey("unsaved");
    }
    std::string text;
    EXPECT_TRUE(ReadWholeFile(dir / "prefs.json", text));
    EXPECT_EQ(text, R"({"Production-AudioVolume":2})");
    {
        Engine next;
        Prefs::Store().SetInt("Production-AudioVolume", 3);  // this engine's own change
        EXPECT_EQ(Prefs::GetInt("Production-AudioVolume"), 3);
    }
    Engine last;
    EXPECT_EQ(Prefs::GetInt("Production-AudioVolume"), 3) << "each engine opens the store anew from the file";
    StoragePaths::SetDataDirectory({});
}

}  // namespace
}  // namespace engine
