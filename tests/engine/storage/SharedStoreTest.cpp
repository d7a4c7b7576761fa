// One prefs.json shared by several stores, as two copies of the game share it: each
// flush keeps what the others saved, leftovers of a killed write go at the next start,
// and a write that another instance holds up never holds up the caller.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SaveFailures.h"
#include "engine/storage/StorageChanges.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace engine {
namespace {

using testing_support::TempDirectory;

nlohmann::json ReadObject(const std::filesystem::path& file) {
    std::string text;
    ReadWholeFile(file, text);
    return nlohmann::json::parse(text, nullptr, false);
}

TEST(SharedStoreTest, AFlushWritesOnlyItsOwnChangesOverWhatOthersSavedSince) {
    const struct {
        const char* name;
        std::function<void(KeyValueStore&)> older;  // opened first, flushed last
        const char* expected;
    } cases[] = {
        {"a change of another key", [](KeyValueStore& s) { s.SetInt("volume", 0); },
         R"({"coins":45,"kept":1,"level":4,"volume":0})"},
        {"a removal of another key", [](KeyValueStore& s) { s.DeleteKey("kept"); },
         R"({"coins":45,"level":4})"},
        {"a change of the same key", [](KeyValueStore& s) { s.SetInt("level", 9); },
         R"({"coins":45,"kept":1,"level":9})"},
        {"everything removed, then one value", [](KeyValueStore& s) { s.DeleteAll(); s.SetInt("volume", 2); },
         R"({"volume":2})"},
        {"nothing changed", [](KeyValueStore&) {}, R"({"coins":45,"kept":1,"level":4})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory dir;
        const auto file = dir / "prefs.json";
        ASSERT_TRUE(WriteFileAtomically(file, R"({"kept":1,"level":1})"));
        KeyValueStore older(file);
        {
            KeyValueStore newer(file);
            newer.SetInt("level", 4);
            newer.SetInt("coins", 45);
            ASSERT_TRUE(newer.Flush());
        }
        c.older(older);
        ASSERT_TRUE(older.Flush());
        EXPECT_EQ(ReadObject(file), nlohmann::json::parse(c.expected));
        // Written once, a change is not written again over a later save of another.
        KeyValueStore(file).SetInt("level", 5);
        older.SetInt("other", 1);
        ASSERT_TRUE(older.Flush());
        EXPECT_EQ(ReadObject(file).value("level", 0), 5);
    }
}

// Processes that save their own keys at the same time as each other: none is lost.
TEST(SharedStoreTest, ConcurrentInstancesKeepEachOthersLastValues) {
    TempDirectory dir;
    const auto file = dir / "prefs.json";
    constexpr int Writers = 4;
    constexpr int Saves = 60;
    std::vector<pid_t> children;
    for (int writer = 0; writer < Writers; ++writer) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(60);
            KeyValueStore store(file);
            bool ok = true;
            for (int n = 1; n <= Saves; ++n) {
                store.SetInt("writer" + std::to_string(writer), n);
                ok = store.Flush() && ok;
            }
            std::_Exit(ok ? 0 : 1);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    const auto stored = ReadObject(file);
    for (int writer = 0; writer < Writers; ++writer)
        EXPECT_EQ(stored.value("writer" + std::to_string(writer), 0), Saves) << stored.dump();
}

TEST(SharedStoreTest, LeftoverTemporaryFilesGoAtOpenUnlessAnotherInstanceIsWriting) {
    const char* const ours = "prefs.json.tmp-a1B2c3";
    const char* const others[] = {"prefs.json.tmp-a1B2c3d", "other.json.tmp-a1B2c3", "prefs.json.damaged-x"};
    for (const bool anotherWriting : {false, true}) {
        SCOPED_TRACE(anotherWriting ? "another instance is writing" : "nobody is writing");
        TempDirectory dir;
        const auto file = dir / "prefs.json";
        for (const char* name : others) std::ofstream(dir / name) << "x";
        std::ofstream(dir / ours) << R"({"level":)";
        const int lock = ::open((dir / "prefs.json.lock").c_str(), O_RDWR | O_CREAT, 0600);
        ASSERT_GE(lock, 0);
        // Held through another open file, as another process holds it.
        if (anotherWriting) {
            ASSERT_EQ(::flock(lock, LOCK_EX), 0);
        }
        KeyValueStore store(file);
        ::close(lock);
        EXPECT_EQ(std::filesystem::exists(dir / ours), anotherWriting);
        for (const char* name : others) EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
    }
}


// Another instance holds the store's lock, as a slow disk holds a write: the caller's
// frame goes on, and what it flushed meanwhile is written once the way is free.
class HeldLock {
public:
    explicit HeldLock(const std::filesystem::path& file)
        : fd_(::open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT, 0600)) {
        EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
    }
    ~HeldLock() { Release(); }
    void Release() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

TEST(SharedStoreTest, AFlushInTheBackgroundNeverWaitsForTheDiskAndABurstIsWrittenAsItsLatestState) {
    TempDirectory dir;
    const auto file = dir / "prefs.json";
    std::atomic<int> writes{0};
    const StorageChangeListener previous = SetStorageChangeListener([&] { ++writes; });
    {
        KeyValueStore store(file);
        HeldLock lock(file);
        for (int n = 1; n <= 100; ++n) {
            const auto start = std::chrono::steady_clock::now();
            store.SetInt("level", n);
            store.FlushInBackground();
            ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500))
                << "flush " << n << " waited for the lock";
        }
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_TRUE(store.HasPendingChanges());
        lock.Release();
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(ReadObject(file), nlohmann::json::parse(R"({"level":100})"));
        EXPECT_FALSE(store.HasPendingChanges());
    }
    SetStorageChangeListener(previous);
    // The first write may have taken its changes before the burst went on; the rest is one.
    EXPECT_LE(writes.load(), 2);
}

TEST(SharedStoreTest, AFlushThatCannotWriteEndsWithinSecondsSaidOnceAndTheNextOneTriesAgain) {
    TempDirectory dir;
    const auto file = dir / "prefs.json";
    testing_support::LogCapture log;
    KeyValueStore store(file);
    {
        HeldLock stuck(file);  // never released while the store waits
        store.SetInt("level", 2);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(store.Flush());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        store.SetInt("coin", 5);
        store.FlushInBackground();
        EXPECT_FALSE(store.Flush());
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("prefs.json.lock"), std::string::npos) << log.errors[0];
        EXPECT_TRUE(SaveFailureWaiting());
        EXPECT_EQ(TakeSaveFailure(), log.errors[0]);
    }
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(ReadObject(file), nlohmann::json::parse(R"({"coin":5,"level":2})"));
}

}  // namespace
}  // namespace engine
